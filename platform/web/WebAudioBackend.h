#pragma once
// Sound in the page through Web Audio: the browser decodes the MP3 files
// (read from the page's file system), music loops, pauses and resumes,
// effects play with pitch (playback rate, as the desktop's: 2.0 is an
// octave up and twice as fast), pan and gain under one effects volume. The
// work is done by the page's script (page/audio.js); this class hands it
// the calls. Main thread only.
#include "engine/audio/AudioBackend.h"

namespace tin {

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    AudioBackendKind kind() const override { return AudioBackendKind::WebAudio; }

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
};

}  // namespace tin
