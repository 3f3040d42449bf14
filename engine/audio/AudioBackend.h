#pragma once
// What a sound back end does for the SoundEngine. The engine resolves asset
// names to full paths, clamps volumes and hands out effect ids; a back end
// only makes (or records) the sound.
//
// A back end is one new file: a class deriving from AudioBackend. Silent
// (records every call; the headless runner and tests) is built in; any
// other kind is the platform's sound device, made by createDeviceAudioBackend,
// which the device back end the build links defines (engine/audio/sdl with
// SDL2_mixer on the desktop, Web Audio in platform/web). A runner may also
// hand any back end to SoundEngine::setBackend.
#include <memory>
#include <string>

namespace tin {

// Sdl: SDL2_mixer (desktop); WebAudio: the browser's (the web runner's
// choice); Android: the Java host's SoundPool and MediaPlayer (installed by
// the Android host with SoundEngine::setBackend).
enum class AudioBackendKind { Silent, Sdl, WebAudio, Android };

// Pitches outside this range are clamped (and logged by the caller).
constexpr float kMinEffectPitch = 0.25f;
constexpr float kMaxEffectPitch = 4.0f;

// One effect start as the game asked for it.
struct EffectRequest {
    unsigned id = 0;       // chosen by the engine, never 0
    std::string path;      // the name the game passed
    std::string fullPath;  // the resolved file
    bool loop = false;
    float pitch = 1.0f;  // 1.0 = as recorded; 2.0 = an octave up, twice as fast
    float pan = 0.0f;    // -1 = left only, 0 = centre, 1 = right only
    float gain = 1.0f;   // 0..1, multiplied with the effects volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;

    // Background music: one track at a time.
    virtual void playMusic(const std::string& path, const std::string& fullPath, bool loop) = 0;
    // releaseData = false keeps the decoded track for the next play of the same file.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a track is sounding: started, not paused, not stopped, not finished.
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // False when the effect could not be started (the reason is logged).
    virtual bool playEffect(const EffectRequest& request) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // True from a successful start until the effect ends, is stopped or its
    // channel is taken by another.
    virtual bool isEffectPlaying(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual bool preloadEffect(const std::string& path, const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& path, const std::string& fullPath) = 0;
};

// Silent, else the device's sound.
std::unique_ptr<AudioBackend> createAudioBackend(AudioBackendKind kind);
// The sound device's back end: defined once per platform, by the device library linked in.
std::unique_ptr<AudioBackend> createDeviceAudioBackend();
// TINTARO_AUDIO=silent|sdl picks the back end; anything else (or unset) gives
// `fallback`. An unknown value is logged.
AudioBackendKind audioBackendKindFromEnvironment(AudioBackendKind fallback);
const char* audioBackendKindName(AudioBackendKind kind);

}  // namespace tin
