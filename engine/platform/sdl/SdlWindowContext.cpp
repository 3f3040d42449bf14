/*
 * Opens a resizable SDL2 window with a GLES 2.0 context, calling SDL through the function table
 * from sdlApi(). create() runs the steps in the order SDL needs: video subsystem, GL attributes,
 * window, context, swap interval. The object owns the window and context handles, and the other
 * methods use them through m_sdl.
 */
#include "engine/platform/sdl/SdlWindowContext.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlApi.h"

namespace tin {

namespace {

// SDL applies these when a window and its context are created, so they must be set before
// SDL_CreateWindow. The colour, depth and stencil sizes are minimums.
void requestGLES2(const SdlApi& sdl) {
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) {
        TIN_LOGE("gl", "window needs a positive size, got %dx%d", width, height);
        return nullptr;
    }
    const SdlApi* api = sdlApi();
    if (!api) return nullptr;  // the loader said why
    const SdlApi& sdl = *api;
    // Built before anything is opened, so each early return below lets the destructor free just
    // the handles already set.
    std::unique_ptr<SdlWindowContext> context(new SdlWindowContext(sdl));
    // SDL counts initialisations per subsystem; checking first avoids adding one that this class
    // would not undo.
    if (!sdl.SDL_WasInit(SDL_INIT_VIDEO) && sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        TIN_LOGE("gl", "SDL video initialisation failed: %s", sdl.SDL_GetError());
        return nullptr;
    }
    requestGLES2(sdl);
    context->m_window =
        sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!context->m_window) {
        TIN_LOGE("gl", "cannot open a %dx%d window: %s", width, height, sdl.SDL_GetError());
        return nullptr;
    }
    // Also makes the new context current, which SDL_GL_SetSwapInterval needs.
    context->m_context = sdl.SDL_GL_CreateContext(context->m_window);
    if (!context->m_context) {
        TIN_LOGE("gl", "cannot create a GLES 2.0 context: %s", sdl.SDL_GetError());
        return nullptr;
    }
    if (sdl.SDL_GL_SetSwapInterval(1) != 0) TIN_LOGW("gl", "vsync unavailable: %s", sdl.SDL_GetError());
    Size frame = context->getFrameSize();
    TIN_LOGI("gl", "window GLES context %.0fx%.0f", frame.width, frame.height);
    return context;
}

bool SdlWindowContext::makeCurrent() {
    if (m_sdl.SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) != 0) {
        TIN_LOGE("gl", "SDL_GL_MakeCurrent failed: %s", m_sdl.SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindowContext::swapBuffers() {
    m_sdl.SDL_GL_SwapWindow(m_window);
}

// Asked of SDL on each call and not cached, because the window is resizable and its drawable size
// changes with it.
Size SdlWindowContext::getFrameSize() const {
    int width = 0, height = 0;
    m_sdl.SDL_GL_GetDrawableSize(m_window, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

SdlWindowContext::~SdlWindowContext() {
    // The context goes before the window it was created for.
    if (m_context) m_sdl.SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) m_sdl.SDL_DestroyWindow(m_window);
    // SDL's video subsystem stays up: it is the process's (events, input,
    // a later window) and the application ends it with SDL_Quit.
}

}  // namespace tin
