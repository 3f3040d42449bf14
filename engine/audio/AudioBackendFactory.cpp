// The desktop and headless builds' sound back ends.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace tin {

std::unique_ptr<AudioBackend> createAudioBackend(AudioBackendKind kind) {
    if (kind == AudioBackendKind::Silent) return std::make_unique<SilentAudioBackend>();
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace tin
