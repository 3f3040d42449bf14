#pragma once
// The engine's sound: one background-music track and any number of short
// effects, each with its volume. Asset names are resolved through the
// resource search paths; a name that finds no file plays nothing and is
// logged once. Main thread only.
//
// The back end is chosen when the engine is first used: the kind given to
// setDefaultBackendKind(), else TINTARO_AUDIO=silent|sdl, else SDL2_mixer.
// setBackend() swaps it later (the headless runner and tests use the silent
// one, which records every call).
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace tin {

class SoundEngine {
public:
    static SoundEngine* getInstance();
    // Closes the device and forgets the engine; the next getInstance() starts afresh.
    static void destroyInstance();
    // The back end of the next engine created (overrides TINTARO_AUDIO).
    static void setDefaultBackendKind(AudioBackendKind kind);
    static void clearDefaultBackendKind();

    // Replaces the back end (the old one is closed); volumes carry over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    void useBackend(AudioBackendKind kind) { setBackend(createAudioBackend(kind)); }
    AudioBackend* getBackend() const { return m_backend.get(); }

    // Background music. A new track replaces the one playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData = false keeps the decoded track, so playing it again is quick.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Started, not paused, not stopped and not at its end.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    // Starts an effect and returns its id, or 0 when nothing plays (missing
    // or undecodable file, no free channel). Pitch is clamped to 0.25..4 and
    // changes speed with it (the sound is resampled for that play); pan is
    // clamped to -1..1, gain to 0..1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    // Whether the effect `id` still sounds (false for 0).
    bool isEffectPlaying(unsigned id) { return id != 0 && m_backend->isEffectPlaying(id); }
    void stopAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);  // clamped to 0..1; applies to effects already sounding
    // Decodes an effect ahead of its first play; unloadEffect frees it.
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;
    ~SoundEngine();

private:
    explicit SoundEngine(std::unique_ptr<AudioBackend> backend);
    // The file behind an asset name, or "" (logged once per name) if none.
    std::string resolve(const std::string& path);
    unsigned nextEffectId();

    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_lastEffectId = 0;
    std::set<std::string> m_reportedMissing;
};

}  // namespace tin
