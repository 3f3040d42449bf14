/*
 * Keeps the music and sound volumes, the stored settings and the sound engine in step. The
 * constructor loads both volumes and hands them to the engine; later changes go through
 * sanitised(), then to the engine and to the settings. playMusic() and playSound() check the
 * volumes first, so a kind that is off starts nothing.
 */
#include "AudioHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

AudioHelper* s_instance = nullptr;

bool isOn(float volume) {
    return volume > 0.0f;
}

}  // namespace

AudioHelper* AudioHelper::getInstance() {
    // Created on first use; after destroyInstance() the next call makes a new one, which reads the
    // settings again.
    if (!s_instance) s_instance = new AudioHelper();
    return s_instance;
}

void AudioHelper::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

AudioHelper::AudioHelper() : m_settings(tin::Settings::getInstance()) {
    m_musicVolume = sanitised(m_settings->getFloatForKey(kMusicVolumeKey, kDefaultVolume), kMusicVolumeKey);
    m_soundVolume = sanitised(m_settings->getFloatForKey(kSoundVolumeKey, kDefaultVolume), kSoundVolumeKey);
    tin::SoundEngine* engine = tin::SoundEngine::getInstance();
    engine->setBackgroundMusicVolume(m_musicVolume);
    engine->setEffectsVolume(m_soundVolume);
}

float AudioHelper::sanitised(float volume, const char* what) {
    if (std::isnan(volume)) {
        TIN_LOGW("audio", "%s is not a number; taken as off", what);
        return 0.0f;
    }
    // Limits the volume to 0 .. 1: 1.4 becomes 1 and -0.2 becomes 0.
    return std::min(1.0f, std::max(0.0f, volume));
}

void AudioHelper::changeMusicVolume(float volume) {
    volume = sanitised(volume, kMusicVolumeKey);
    // Compared after limiting, so asking for 1.4 at full volume changes nothing and writes
    // nothing.
    if (volume == m_musicVolume) return;
    m_musicVolume = volume;
    tin::SoundEngine* engine = tin::SoundEngine::getInstance();
    applyMusicVolume();
    // Off stops the track instead of playing it silently; raising the volume again does not
    // restart it here, that takes a playMusic() call.
    if (!isOn(volume) && engine->isBackgroundMusicPlaying()) engine->stopBackgroundMusic(false);
    m_settings->setFloatForKey(kMusicVolumeKey, volume);
    m_settings->flush();
}

void AudioHelper::changeSoundVolume(float volume) {
    volume = sanitised(volume, kSoundVolumeKey);
    if (volume == m_soundVolume) return;
    m_soundVolume = volume;
    tin::SoundEngine::getInstance()->setEffectsVolume(volume);
    m_settings->setFloatForKey(kSoundVolumeKey, volume);
    m_settings->flush();
}

void AudioHelper::playMusic(const char* path, bool loop) {
    tin::SoundEngine* engine = tin::SoundEngine::getInstance();
    if (!isOn(m_musicVolume)) {
        if (engine->isBackgroundMusicPlaying()) engine->stopBackgroundMusic(false);
        return;
    }
    const std::string track = path ? path : "";
    // The same track plays on without a restart, and a different `loop` has no effect on it.
    if (track == m_currentMusic && engine->isBackgroundMusicPlaying()) return;
    if (track != m_currentMusic) {
        // Remembered only while music is on; a request made while it is off leaves the earlier
        // track name in place.
        m_currentMusic = track;
        if (engine->isBackgroundMusicPlaying()) engine->stopBackgroundMusic(false);
    }
    engine->playBackgroundMusic(track, loop);
}

unsigned int AudioHelper::playSound(const std::string& path, bool loop) {
    // 0 tells the caller that no effect was started.
    if (!isOn(m_soundVolume)) return 0;
    const unsigned id = tin::SoundEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    // Only a voice that really started reaches duckFor(), which is given the id of that effect.
    if (id != 0 && isVoice(path)) duckFor(id);
    return id;
}
