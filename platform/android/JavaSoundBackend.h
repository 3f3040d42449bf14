#pragma once
// The engine's sound through the Java host's player
// (com.common.android.game.SoundPlayer: SoundPool effects, MediaPlayer
// music). The engine hands out the effect ids and clamps the volumes, as
// with every back end; the player keeps the ids it was given, sounds an
// effect at effects volume * gain and applies a new effects volume to the
// effects still sounding. A Java exception is logged and cleared, and the
// call counts as failed.
#include <jni.h>

#include <string>

#include "JavaBinding.h"
#include "engine/audio/AudioBackend.h"

namespace tin {

class JavaSoundBackend : public AudioBackend {
public:
    // Keeps a global reference to `player`; without one (or with a method
    // missing) every call does nothing, logged once.
    JavaSoundBackend(JNIEnv* env, jobject player);
    bool isUsable() const { return m_player.isUsable(); }
    // A new player of a recreated activity takes over the music the old one
    // played (or held paused): the same track, started again.
    void continueMusicOf(const JavaSoundBackend& old);

    AudioBackendKind kind() const override { return AudioBackendKind::Android; }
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

private:
    enum Method {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        IsMusicPlaying,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        IsEffectPlaying,
        StopAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        UnloadEffect,
        kMethodCount
    };
    enum class Music { None, Playing, Paused };

    jni::JavaBinding m_player;
    std::string m_musicName;
    bool m_musicLoops = false;
    Music m_music = Music::None;
};

}  // namespace tin
