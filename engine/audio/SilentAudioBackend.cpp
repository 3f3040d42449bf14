/*
 * Makes no sound: it logs the calls made to it as AudioCall entries and keeps simple state about
 * the music and the active effects. A method first records the call, then fills in its fields and
 * updates that state. finishMusic plays the part of a track reaching its end, since no time passes
 * here.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace tin {

// The reference points into m_calls and is good only until the next record, which may move the
// entries.
AudioCall& SilentAudioBackend::record(AudioCall::Op op) {
    m_calls.push_back(AudioCall{op, {}, false, 0.0f, {}, 0});
    return m_calls.back();
}

std::vector<AudioCall> SilentAudioBackend::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : m_calls) {
        if (call.op == op) out.push_back(call);
    }
    return out;
}

void SilentAudioBackend::playMusic(const std::string& path, const std::string&, bool loop) {
    AudioCall& call = record(AudioCall::Op::PlayMusic);
    call.path = path;
    call.flag = loop;
    m_musicPath = path;
    m_musicStarted = true;
    m_musicPaused = false;
    m_musicLoops = loop;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    // The flag holds releaseData here, but the loop setting for playMusic and playEffect.
    record(AudioCall::Op::StopMusic).flag = releaseData;
    m_musicStarted = false;
    m_musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    record(AudioCall::Op::PauseMusic);
    // A pause with no track started is recorded but changes no state.
    if (m_musicStarted) m_musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
    record(AudioCall::Op::ResumeMusic);
    m_musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float volume) {
    record(AudioCall::Op::SetMusicVolume).value = volume;
    m_musicVolume = volume;
}

void SilentAudioBackend::finishMusic() {
    // A looping track has no end, so the call leaves it as it is.
    if (!m_musicLoops) {
        m_musicStarted = false;
        m_musicPaused = false;
    }
}

bool SilentAudioBackend::playEffect(const EffectRequest& request) {
    AudioCall& call = record(AudioCall::Op::PlayEffect);
    call.path = request.path;
    call.flag = request.loop;
    call.effect = request;
    call.id = request.id;
    // The effect counts as active from here; stopEffect and stopAllEffects end it.
    m_activeEffects.insert(request.id);
    return true;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    record(AudioCall::Op::StopEffect).id = id;
    // An unknown id is still recorded, and the erase does nothing.
    m_activeEffects.erase(id);
}

void SilentAudioBackend::stopAllEffects() {
    record(AudioCall::Op::StopAllEffects);
    m_activeEffects.clear();
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    record(AudioCall::Op::SetEffectsVolume).value = volume;
    m_effectsVolume = volume;
}

bool SilentAudioBackend::preloadEffect(const std::string& path, const std::string&) {
    record(AudioCall::Op::PreloadEffect).path = path;
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string& path, const std::string&) {
    record(AudioCall::Op::UnloadEffect).path = path;
}

}  // namespace tin
