#pragma once
// The one way the game makes sound: background music and effects, with a
// music volume and an effects volume that survive restarts. A volume of 0
// is "off"; switching on sets 0.8. Asking for the track that is already
// playing leaves it playing. While the character speaks (a sound of its
// voice folders "interactive/", "tutorial/", "welcomeback/", "random/"),
// the music is lowered to a fifth of its volume and comes back when the
// last voice has ended. Main thread only.
#include <set>
#include <string>

#include "engine/base/Ref.h"

namespace tin {
class Settings;
}

class AudioHelper : public tin::Ref {
public:
    static constexpr const char* kMusicVolumeKey = "key_music_volume";
    static constexpr const char* kSoundVolumeKey = "key_sound_volume";
    static constexpr float kDefaultVolume = 0.8f;
    static constexpr const char* kDefaultClick = "sfx/sfx_button_common.mp3";
    // The music's share of its volume while the character speaks: 14 dB
    // down, so that the voice stands well clear of it (the shipped music is
    // already a few dB under the voice before it is lowered).
    static constexpr float kDuckedShare = 1.0f / 5.0f;

    // Created on first use from the stored volumes; the same object afterwards.
    static AudioHelper* getInstance();
    // Forgets the instance, as a restart of the game would; the next
    // getInstance() reads the settings store again.
    static void destroyInstance();

    float getMusicVolume() const { return m_musicVolume; }
    float getSoundVolume() const { return m_soundVolume; }
    // Each change is stored and flushed at once; setting the value already
    // set does nothing. Volumes are kept within 0..1.
    void changeMusicVolume(float volume);
    void changeSoundVolume(float volume);
    void switchMusic(bool on) { changeMusicVolume(on ? kDefaultVolume : 0.0f); }
    void switchSound(bool on) { changeSoundVolume(on ? kDefaultVolume : 0.0f); }

    // Starts `path` unless it is the track already playing; with music off,
    // stops any music instead.
    void playMusic(const char* path, bool loop);
    // The engine's effect id, or 0 when effects are off (or nothing plays).
    unsigned int playSound(const std::string& path, bool loop);
    unsigned int playDefaultSound() { return playSound(kDefaultClick, false); }

    // A line of the character's voice (by its folder).
    static bool isVoice(const std::string& path);
    // Whether the music is lowered for a voice now.
    bool isDucked() const { return !m_voices.empty(); }
    // Forgets the voices that have ended and brings the music back after the
    // last; runs every frame while the music is lowered.
    void followVoices();

private:
    AudioHelper();
    ~AudioHelper() override;
    void duckFor(unsigned voice);
    // The engine's music volume: the chosen one, or its share while ducked.
    void applyMusicVolume();
    // A stored or requested volume within 0..1 (a non-number counts as off).
    static float sanitised(float volume, const char* what);

    float m_musicVolume = kDefaultVolume;
    float m_soundVolume = kDefaultVolume;
    std::string m_currentMusic;
    tin::Settings* m_settings = nullptr;
    std::set<unsigned> m_voices;  // voice effects still sounding
};
