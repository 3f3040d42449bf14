// The desktop's sound device is SDL2_mixer.
#include "engine/audio/sdl/SdlAudioBackend.h"

namespace tin {

std::unique_ptr<AudioBackend> createDeviceAudioBackend() {
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace tin
