/*
 * Fills a static table of SDL2 function pointers from the shared library on first use and hands
 * out its address.
 */
#include "engine/platform/sdl/SdlApi.h"

#ifndef TIN_SDL_LIBRARY
#define TIN_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif

namespace tin {

const SdlApi* sdlApi() {
    static SdlApi table;
    static const bool loaded = loadSharedLibrary(TIN_SDL_LIBRARY, {TIN_SDL_FUNCTIONS(TIN_LIBRARY_SLOT)},
                                                 "sdl", "no window and no sound device");
    return loaded ? &table : nullptr;
}

}  // namespace tin
