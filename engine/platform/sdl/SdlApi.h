#pragma once
// SDL2, opened when the first window or sound device needs it: a headless
// launch never loads it.
#include <SDL.h>

#include "engine/base/SharedLibrary.h"

// clang-format off
#define TIN_SDL_FUNCTIONS(X)                                                                        \
    X(SDL_GetError) X(SDL_WasInit) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_SetHint)         \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowFromID) X(SDL_GetWindowSize)            \
    X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent)    \
    X(SDL_GL_SwapWindow) X(SDL_GL_SetSwapInterval) X(SDL_GL_GetDrawableSize) X(SDL_PollEvent)       \
    X(SDL_GetMouseState) X(SDL_RWFromConstMem) X(SDL_GetCurrentAudioDriver) X(SDL_NewAudioStream)   \
    X(SDL_AudioStreamPut) X(SDL_AudioStreamFlush) X(SDL_AudioStreamAvailable) X(SDL_AudioStreamGet) \
    X(SDL_FreeAudioStream) X(SDL_free)
// clang-format on

namespace tin {

struct SdlApi {
    TIN_SDL_FUNCTIONS(TIN_LIBRARY_POINTER)
};

// The library, loaded once on the first call from any thread; nullptr when
// it cannot be (the reason is logged then, once).
const SdlApi* sdlApi();

}  // namespace tin
