#pragma once
// A back end that makes no sound and keeps a record of every call: the
// headless runner uses it (there is no sound device there) and tests read the
// record to see which sounds the game asked for. It keeps the same playing
// state a real device would, so callers that ask "is music playing?" get
// consistent answers.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tin {

struct AudioCall {
    enum class Op {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        UnloadEffect
    };
    Op op;
    std::string path;      // as the game passed it (music, effects, preload)
    bool flag = false;     // loop for plays, releaseData for StopMusic
    float value = 0.0f;    // volume for the volume calls
    EffectRequest effect;  // PlayEffect only
    unsigned id = 0;       // PlayEffect, StopEffect
};

class SilentAudioBackend : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Silent; }

    void playMusic(const std::string& path, const std::string& fullPath, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override { return m_musicStarted && !m_musicPaused; }
    void setMusicVolume(float volume) override;

    bool playEffect(const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) override { return m_activeEffects.count(id) != 0; }
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const std::string& path, const std::string& fullPath) override;
    void unloadEffect(const std::string& path, const std::string& fullPath) override;

    // The record, oldest first.
    const std::vector<AudioCall>& calls() const { return m_calls; }
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    void clearCalls() { m_calls.clear(); }

    // A non-looping track comes to its end (a real device would get there by
    // itself); a looping one never does.
    void finishMusic();
    // An effect comes to its end (a silent effect has no length of its own).
    void finishEffect(unsigned id) { m_activeEffects.erase(id); }
    const std::string& musicPath() const { return m_musicPath; }
    bool isMusicPaused() const { return m_musicStarted && m_musicPaused; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    // Effects started and not stopped (a silent effect has no length).
    const std::set<unsigned>& activeEffects() const { return m_activeEffects; }

private:
    AudioCall& record(AudioCall::Op op);

    std::vector<AudioCall> m_calls;
    std::string m_musicPath;
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    bool m_musicLoops = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::set<unsigned> m_activeEffects;
};

}  // namespace tin
