/*
 * Fills the function table inside a static initializer, so one load attempt is made and its
 * failure is remembered too.
 */
#include "engine/audio/sdl/MixerApi.h"

#ifndef TIN_MIXER_LIBRARY
#define TIN_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace tin {

const MixerApi* mixerApi() {
    static MixerApi table;
    static const bool loaded =
        loadSharedLibrary(TIN_MIXER_LIBRARY, {TIN_MIXER_FUNCTIONS(TIN_LIBRARY_SLOT)}, "audio", "no sound");
    return loaded ? &table : nullptr;
}

}  // namespace tin
