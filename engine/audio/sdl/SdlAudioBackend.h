#pragma once
// The desktop back end: SDL2_mixer plays MP3, OGG and WAV. The SDL audio
// subsystem and the device are opened at the first call that needs them,
// so a game that never makes a sound never touches the device. If the device
// cannot be opened, that is logged once and every later call stays silent.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace tin {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    // Halts everything, frees decoded data and closes the device.
    ~SdlAudioBackend() override;
    AudioBackendKind kind() const override { return AudioBackendKind::Sdl; }

    void playMusic(const std::string& path, const std::string& fullPath, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;

    bool playEffect(const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const std::string& path, const std::string& fullPath) override;
    void unloadEffect(const std::string& path, const std::string& fullPath) override;

    // Whether the device is open (false before the first sound and after a failure).
    bool isDeviceOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace tin
