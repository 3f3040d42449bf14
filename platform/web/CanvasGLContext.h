#pragma once
// The page's canvas as the screen: a WebGL 1 context (GLES 2.0 to the
// engine; stencil for clipping, no antialiasing so the frames match the
// headless ones). The canvas's drawing buffer is kept at its CSS size times
// the device pixel ratio; refit() follows the window.
#include <string>

#include "engine/platform/GLContext.h"

namespace tin {

class CanvasGLContext : public GLContext {
public:
    ~CanvasGLContext() override;
    // nullptr with a logged reason (WebGL unavailable or disabled).
    static std::unique_ptr<CanvasGLContext> create(const std::string& selector);

    bool makeCurrent() override;
    // The browser presents the frame when control returns to it.
    void swapBuffers() override {}
    Size getFrameSize() const override;
    unsigned getDefaultFramebuffer() const override { return 0; }
    bool isHeadless() const override { return false; }

    // Sizes the drawing buffer to the canvas's CSS size times the device
    // pixel ratio; true when the size changed.
    bool refit();

private:
    CanvasGLContext() = default;
    std::string m_selector;
    int m_context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int m_width = 0;
    int m_height = 0;
};

}  // namespace tin
