#include "engine/platform/sdl/SdlApi.h"

#include "engine/base/Log.h"

#ifndef TIN_SDL_LIBRARY
#define TIN_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif

namespace tin {

namespace {

const SdlApi* loadSdl() {
    static SdlApi table;
    std::string error;
    if (!loadSharedLibrary(TIN_SDL_LIBRARY, {TIN_SDL_FUNCTIONS(TIN_LIBRARY_SLOT)}, &error)) {
        TIN_LOGE("sdl", "%s: no window and no sound device", error.c_str());
        return nullptr;
    }
    return &table;
}

}  // namespace

const SdlApi* sdlApi() {
    static const SdlApi* const api = loadSdl();
    return api;
}

}  // namespace tin
