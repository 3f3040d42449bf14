#include "engine/audio/sdl/MixerApi.h"

#include "engine/base/Log.h"

#ifndef TIN_MIXER_LIBRARY
#define TIN_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace tin {

namespace {

const MixerApi* loadMixer() {
    static MixerApi table;
    std::string error;
    if (!loadSharedLibrary(TIN_MIXER_LIBRARY, {TIN_MIXER_FUNCTIONS(TIN_LIBRARY_SLOT)}, &error)) {
        TIN_LOGE("audio", "%s: no sound", error.c_str());
        return nullptr;
    }
    return &table;
}

}  // namespace

const MixerApi* mixerApi() {
    static const MixerApi* const api = loadMixer();
    return api;
}

}  // namespace tin
