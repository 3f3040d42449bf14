#pragma once
// A GLES 2.0 context with a default framebuffer: the SDL2 window on the
// desktop, an EGL surfaceless context (drawing into an offscreen
// framebuffer of the requested size) headless.
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace tin {

class GLContext {
public:
    virtual ~GLContext() = default;
    virtual bool makeCurrent() = 0;
    // Presents the frame (window) or does nothing (headless).
    virtual void swapBuffers() = 0;
    // Size of the default framebuffer in pixels.
    virtual Size getFrameSize() const = 0;
    // The framebuffer object the screen draws into (0 for a window; the
    // offscreen framebuffer headless).
    virtual unsigned getDefaultFramebuffer() const = 0;
    virtual bool isHeadless() const = 0;
    // Gives an offscreen screen a new size (the headless runner's window
    // resized by a script); a window or a surface is resized by its owner,
    // so false (nothing changed) by default.
    virtual bool resizeFrame(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }

    // Headless context of the given size; nullptr with a logged reason when
    // EGL or GLES 2.0 is unavailable.
    static std::unique_ptr<GLContext> createHeadless(int width, int height);
    // Desktop window with a GLES 2.0 context; nullptr with a logged reason.
    static std::unique_ptr<GLContext> createWindow(const std::string& title, int width, int height);
};

}  // namespace tin
