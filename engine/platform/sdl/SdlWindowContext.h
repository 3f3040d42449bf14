#pragma once
// Desktop window with a GLES 2.0 context (SDL2, ES profile 2.0; RGBA8,
// depth 24, stencil 8, vsync when available). The window's own framebuffer
// (0) is the screen. SDL's video subsystem is started when needed and left
// running for the application to end with SDL_Quit.
#include <string>

#include "engine/platform/GLContext.h"

struct SDL_Window;

namespace tin {

struct SdlApi;

class SdlWindowContext : public GLContext {
public:
    ~SdlWindowContext() override;
    // nullptr with a logged reason (no SDL2, no display, no GLES 2.0 driver).
    static std::unique_ptr<SdlWindowContext> create(const std::string& title, int width, int height);

    bool makeCurrent() override;
    void swapBuffers() override;
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    Size getFrameSize() const override;
    unsigned getDefaultFramebuffer() const override { return 0; }
    bool isHeadless() const override { return false; }

    // For the runner's event loop (input, resize).
    SDL_Window* getWindow() const { return m_window; }

private:
    explicit SdlWindowContext(const SdlApi& sdl) : m_sdl(sdl) {}
    const SdlApi& m_sdl;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
};

}  // namespace tin
