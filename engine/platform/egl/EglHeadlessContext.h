#pragma once
// Headless GLES 2.0 context: EGL on Mesa's surfaceless platform, drawing
// into an offscreen framebuffer (RGBA8 colour, depth 24 + stencil 8) of the
// requested size that stands in for the screen. Where the surfaceless
// platform is missing, a pbuffer surface on the default display is the
// framebuffer instead (framebuffer 0).
#include <EGL/egl.h>

#include "engine/platform/GLContext.h"

namespace tin {

class EglHeadlessContext : public GLContext {
public:
    ~EglHeadlessContext() override;
    // nullptr with a logged reason.
    static std::unique_ptr<EglHeadlessContext> create(int width, int height);

    bool makeCurrent() override;
    void swapBuffers() override;
    Size getFrameSize() const override {
        return Size(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    unsigned getDefaultFramebuffer() const override { return m_framebuffer; }
    bool isHeadless() const override { return true; }
    // Surfaceless: the offscreen framebuffer is made again at the new size
    // (its content is lost, as a window's is); a pbuffer cannot change size.
    bool resizeFrame(int width, int height) override;

    bool isSurfaceless() const { return m_surface == EGL_NO_SURFACE; }

private:
    EglHeadlessContext() = default;
    bool initSurfaceless();
    bool initPbuffer();
    bool createContext(EGLConfig config);
    bool createOffscreenFramebuffer();
    void deleteOffscreenFramebuffer();

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    int m_width = 0;
    int m_height = 0;
    unsigned m_framebuffer = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthStencilBuffers[2] = {0, 0};
};

}  // namespace tin
