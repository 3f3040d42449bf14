#pragma once
// SDL2_mixer, opened when the first sound device is: a launch that plays no
// sound (a headless one) never loads it. Its errors are SDL's (SDL_GetError).
#include <SDL_mixer.h>

#include "engine/base/SharedLibrary.h"

// clang-format off
#define TIN_MIXER_FUNCTIONS(X)                                                              \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec)             \
    X(Mix_AllocateChannels) X(Mix_LoadWAV_RW) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk)         \
    X(Mix_LoadMUS_RW) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Playing) \
    X(Mix_Volume) X(Mix_SetPanning) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic)     \
    X(Mix_ResumeMusic) X(Mix_PausedMusic) X(Mix_PlayingMusic) X(Mix_VolumeMusic)
// clang-format on

namespace tin {

struct MixerApi {
    TIN_MIXER_FUNCTIONS(TIN_LIBRARY_POINTER)
};

// The library (and SDL2 under it), loaded once on the first call from any
// thread; nullptr when it cannot be (the reason is logged then, once).
const MixerApi* mixerApi();

}  // namespace tin
