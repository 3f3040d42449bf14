/*
 * Turns the engine's audio calls into calls on the Java player through one JavaBinding, choosing
 * for each file the name that the player can open. Beside forwarding, it notes the current track,
 * its looping and whether it was paused, which is what continueMusicOf() needs to restart the
 * music on a new player. Calls that build a Java string fetch the thread's environment first and
 * give up without one; the others rely on the binding to do nothing when it is unusable.
 */
#include "JavaSoundBackend.h"

#include "ApkFileSource.h"
#include "JniConversions.h"

namespace tin {

namespace {

// In the order of the Method enum, whose values index this table. The assertion in the constructor
// checks only the number of entries, so a swapped pair would call the wrong Java method.
const jni::JavaMethod kMethods[] = {
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"stopMusic", "(Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"isMusicPlaying", "()Z"},
    {"setMusicVolume", "(F)V"},
    {"playEffect", "(ILjava/lang/String;ZFFF)Z"},
    {"stopEffect", "(I)V"},
    {"isEffectPlaying", "(I)Z"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
    {"preloadEffect", "(Ljava/lang/String;)Z"},
    {"unloadEffect", "(Ljava/lang/String;)V"},
};

// The name the player opens: the asset path of a shipped file, else the
// resolved file, else the name as the game gave it.
std::string playable(const std::string& path, const std::string& fullPath) {
    std::string asset;
    if (apkAssetPath(fullPath, &asset)) return asset;
    return fullPath.empty() ? path : fullPath;
}

}  // namespace

JavaSoundBackend::JavaSoundBackend(JNIEnv* env, jobject player)
    : m_player(env, player, kMethods, kMethodCount, "sound player", "SoundPlayer", "the game is silent") {
    static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == kMethodCount, "one entry per method");
}

void JavaSoundBackend::playMusic(const std::string& path, const std::string& fullPath, bool loop) {
    JNIEnv* env = m_player.env();
    if (!env) return;
    m_musicName = playable(path, fullPath);
    m_musicLoops = loop;
    // Follows the commands given, not the player's progress; isMusicPlaying() asks Java instead.
    m_music = Music::Playing;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, m_musicName.c_str()));
    m_player.callVoid(PlayMusic, name.get(), static_cast<jboolean>(loop));
}

// Call it on the new backend while the old one still exists. The stored name has already been
// through playable(), so it is passed on as it is. Volumes and effects are not carried over.
void JavaSoundBackend::continueMusicOf(const JavaSoundBackend& old) {
    if (old.m_music == Music::None) return;
    JNIEnv* env = m_player.env();
    if (!env) return;
    m_musicName = old.m_musicName;
    m_musicLoops = old.m_musicLoops;
    m_music = Music::Playing;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, m_musicName.c_str()));
    m_player.callVoid(PlayMusic, name.get(), static_cast<jboolean>(m_musicLoops));
    // The track has to be started before it can be held. Pausing it here also records Paused, so a
    // later resumeMusic() works as it did on the old player.
    if (old.m_music == Music::Paused) pauseMusic();
}

void JavaSoundBackend::stopMusic(bool releaseData) {
    m_music = Music::None;
    m_player.callVoid(StopMusic, static_cast<jboolean>(releaseData));
}

void JavaSoundBackend::pauseMusic() {
    // Only a playing track becomes Paused: a pause without music leaves None, and
    // continueMusicOf() then has nothing to start.
    if (m_music == Music::Playing) m_music = Music::Paused;
    m_player.callVoid(PauseMusic);
}

void JavaSoundBackend::resumeMusic() {
    if (m_music == Music::Paused) m_music = Music::Playing;
    m_player.callVoid(ResumeMusic);
}

bool JavaSoundBackend::isMusicPlaying() {
    return m_player.callBoolean(IsMusicPlaying);
}

void JavaSoundBackend::setMusicVolume(float volume) {
    // The Java parameter is a float, but C++ passes a float through "..." as a double, and JNI
    // reads it as one; the cast spells that out.
    m_player.callVoid(SetMusicVolume, static_cast<jdouble>(volume));
}

bool JavaSoundBackend::playEffect(const EffectRequest& request) {
    JNIEnv* env = m_player.env();
    if (!env) return false;
    jni::ScopedLocalRef<jstring> name(
        env, jni::newJavaString(env, playable(request.path, request.fullPath).c_str()));
    // An id above 2147483647 turns negative in Java, but stopEffect() and isEffectPlaying()
    // convert it the same way, so it still names the same effect.
    return m_player.callBoolean(PlayEffect, static_cast<jint>(request.id), name.get(),
                                static_cast<jboolean>(request.loop), static_cast<jdouble>(request.pitch),
                                static_cast<jdouble>(request.pan), static_cast<jdouble>(request.gain));
}

void JavaSoundBackend::stopEffect(unsigned id) {
    m_player.callVoid(StopEffect, static_cast<jint>(id));
}

bool JavaSoundBackend::isEffectPlaying(unsigned id) {
    return m_player.callBoolean(IsEffectPlaying, static_cast<jint>(id));
}

void JavaSoundBackend::stopAllEffects() {
    m_player.callVoid(StopAllEffects);
}

void JavaSoundBackend::setEffectsVolume(float volume) {
    m_player.callVoid(SetEffectsVolume, static_cast<jdouble>(volume));
}

bool JavaSoundBackend::preloadEffect(const std::string& path, const std::string& fullPath) {
    JNIEnv* env = m_player.env();
    if (!env) return false;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, playable(path, fullPath).c_str()));
    return m_player.callBoolean(PreloadEffect, name.get());
}

void JavaSoundBackend::unloadEffect(const std::string& path, const std::string& fullPath) {
    JNIEnv* env = m_player.env();
    if (!env) return;
    // Built by playable() as in preloadEffect(), so the same pair of paths gives the player the
    // same name for loading and unloading.
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, playable(path, fullPath).c_str()));
    m_player.callVoid(UnloadEffect, name.get());
}

}  // namespace tin
