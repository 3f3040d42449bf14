// The music makes room for the character's voice: lowered to a fifth of its
// volume (about 14 dB) from the start of a line until the last line that
// started meanwhile has ended, then back to the chosen volume. The stored
// volume never changes for it.
#include <initializer_list>
#include <iterator>
#include <string>

#include "Widget/AudioHelper.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Scheduler.h"

namespace {

const char* const kFollowKey = "AudioHelper::followVoices";

tin::Scheduler* scheduler() {
    return tin::Director::getInstance()->getScheduler();
}

}  // namespace

bool AudioHelper::isVoice(const std::string& path) {
    for (const char* folder : {"interactive/", "tutorial/", "welcomeback/", "random/"}) {
        if (path.compare(0, std::char_traits<char>::length(folder), folder) == 0) return true;
    }
    return false;
}

AudioHelper::~AudioHelper() {
    if (!m_voices.empty()) scheduler()->unschedule(kFollowKey, this);
}

void AudioHelper::duckFor(unsigned voice) {
    const bool first = m_voices.empty();
    m_voices.insert(voice);
    if (!first) return;
    applyMusicVolume();
    scheduler()->schedule([this](float) { followVoices(); }, this, 0.0f, false, kFollowKey);
}

void AudioHelper::followVoices() {
    tin::SoundEngine* engine = tin::SoundEngine::getInstance();
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        it = engine->isEffectPlaying(*it) ? std::next(it) : m_voices.erase(it);
    }
    if (!m_voices.empty()) return;
    applyMusicVolume();
    scheduler()->unschedule(kFollowKey, this);
}

void AudioHelper::applyMusicVolume() {
    tin::SoundEngine::getInstance()->setBackgroundMusicVolume(isDucked() ? m_musicVolume * kDuckedShare
                                                                         : m_musicVolume);
}
