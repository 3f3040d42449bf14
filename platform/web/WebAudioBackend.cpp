/*
 * Hands the engine's sound calls to the page's script through small EM_JS functions and turns the
 * script's answers back into bools. The class keeps no state of its own: what plays, the volumes
 * and the preloaded data live on the page, where an effect is known by the id in its request and a
 * file by its full path. Flags cross as ints, so the script side applies !! to get a real boolean,
 * and answers come back as 1 or 0. UTF8ToString builds a JavaScript string during the call, so a
 * c_str() pointer need only stay valid until the call returns.
 */
#include "WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"

// The page's side (page/audio.js); each returns at once, decoding and
// playing go on in the browser.
EM_JS(void, tin_audio_play_music, (const char* path, int loop),
      { Module.tinAudio.playMusic(UTF8ToString(path), !!loop); });
EM_JS(void, tin_audio_stop_music, (int release), { Module.tinAudio.stopMusic(!!release); });
EM_JS(void, tin_audio_pause_music, (), { Module.tinAudio.pauseMusic(); });
EM_JS(void, tin_audio_resume_music, (), { Module.tinAudio.resumeMusic(); });
EM_JS(int, tin_audio_music_playing, (), { return Module.tinAudio.isMusicPlaying() ? 1 : 0; });
EM_JS(void, tin_audio_music_volume, (float volume), { Module.tinAudio.setMusicVolume(volume); });
EM_JS(int, tin_audio_play_effect,
      (unsigned id, const char* path, int loop, float pitch, float pan, float gain),
      { return Module.tinAudio.playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain) ? 1 : 0; });
EM_JS(void, tin_audio_stop_effect, (unsigned id), { Module.tinAudio.stopEffect(id); });
EM_JS(int, tin_audio_effect_playing, (unsigned id), { return Module.tinAudio.isEffectPlaying(id) ? 1 : 0; });
EM_JS(void, tin_audio_stop_all, (), { Module.tinAudio.stopAllEffects(); });
EM_JS(void, tin_audio_effects_volume, (float volume), { Module.tinAudio.setEffectsVolume(volume); });
EM_JS(int, tin_audio_preload, (const char* path),
      { return Module.tinAudio.preload(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, tin_audio_unload, (const char* path), { Module.tinAudio.unload(UTF8ToString(path)); });
EM_JS(int, tin_audio_available, (), { return Module.tinAudio.available() ? 1 : 0; });

namespace tin {

WebAudioBackend::WebAudioBackend() {
    // Without Web Audio the object is still built and later calls still go to the page, so callers
    // need no special case.
    if (!tin_audio_available()) TIN_LOGW("audio", "this browser has no Web Audio; the game stays silent");
}

WebAudioBackend::~WebAudioBackend() {
    // Sounds play in the browser, outside this object, so destroying it would not end them. The 1
    // asks the page to release the music data as well.
    tin_audio_stop_all();
    tin_audio_stop_music(1);
}

// The short path goes unused here: the page gets the full path only.
void WebAudioBackend::playMusic(const std::string&, const std::string& fullPath, bool loop) {
    tin_audio_play_music(fullPath.c_str(), loop);
}

void WebAudioBackend::stopMusic(bool releaseData) {
    tin_audio_stop_music(releaseData);
}

void WebAudioBackend::pauseMusic() {
    tin_audio_pause_music();
}

void WebAudioBackend::resumeMusic() {
    tin_audio_resume_music();
}

bool WebAudioBackend::isMusicPlaying() {
    return tin_audio_music_playing() != 0;
}

void WebAudioBackend::setMusicVolume(float volume) {
    tin_audio_music_volume(volume);
}

bool WebAudioBackend::playEffect(const EffectRequest& request) {
    if (!tin_audio_play_effect(request.id, request.fullPath.c_str(), request.loop, request.pitch, request.pan,
                               request.gain)) {
        // The log names the short path, though the page was given the full one.
        TIN_LOGW("audio", "cannot play effect %s", request.path.c_str());
        return false;
    }
    return true;
}

void WebAudioBackend::stopEffect(unsigned id) {
    tin_audio_stop_effect(id);
}

bool WebAudioBackend::isEffectPlaying(unsigned id) {
    return tin_audio_effect_playing(id) != 0;
}

void WebAudioBackend::stopAllEffects() {
    tin_audio_stop_all();
}

void WebAudioBackend::setEffectsVolume(float volume) {
    tin_audio_effects_volume(volume);
}

bool WebAudioBackend::preloadEffect(const std::string& path, const std::string& fullPath) {
    if (!tin_audio_preload(fullPath.c_str())) {
        TIN_LOGW("audio", "cannot preload effect %s", path.c_str());
        return false;
    }
    return true;
}

// Must get the same full path as preloadEffect did, as that is all the page has to match the two
// calls.
void WebAudioBackend::unloadEffect(const std::string&, const std::string& fullPath) {
    tin_audio_unload(fullPath.c_str());
}

// The browser's sound device.
std::unique_ptr<AudioBackend> createDeviceAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

}  // namespace tin
