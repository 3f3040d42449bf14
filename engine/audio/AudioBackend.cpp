/*
 * Chooses the sound back end by kind, reads a kind from the environment and gives kinds printable
 * names. Only Silent is made here; every other kind gets what createDeviceAudioBackend returns.
 */
#include "engine/audio/AudioBackend.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace tin {

std::unique_ptr<AudioBackend> createAudioBackend(AudioBackendKind kind) {
    if (kind == AudioBackendKind::Silent) return std::make_unique<SilentAudioBackend>();
    return createDeviceAudioBackend();
}

AudioBackendKind audioBackendKindFromEnvironment(AudioBackendKind fallback) {
    const char* value = std::getenv("TINTARO_AUDIO");
    // An empty variable counts as unset and is not logged.
    if (!value || !*value) return fallback;
    if (std::strcmp(value, "silent") == 0) return AudioBackendKind::Silent;
    if (std::strcmp(value, "sdl") == 0) return AudioBackendKind::Sdl;
    TIN_LOGW("audio", "TINTARO_AUDIO=\"%s\" is neither \"silent\" nor \"sdl\"; using %s", value,
             audioBackendKindName(fallback));
    return fallback;
}

const char* audioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Silent:
            return "silent";
        case AudioBackendKind::WebAudio:
            return "webaudio";
        case AudioBackendKind::Android:
            return "android";
        // Shares the return below the switch, which also answers for a value outside the enum.
        case AudioBackendKind::Sdl:
            break;
    }
    return "sdl";
}

}  // namespace tin
