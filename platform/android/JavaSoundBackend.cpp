#include "JavaSoundBackend.h"

#include <cstdarg>

#include "ApkFileSource.h"
#include "JniConversions.h"
#include "JniLog.h"
#include "QV_JNI_Helper.h"

namespace tin {

namespace {

struct MethodInfo {
    const char* name;
    const char* signature;
};

const MethodInfo kMethods[] = {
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

JavaSoundBackend::JavaSoundBackend(JNIEnv* env, jobject player) {
    static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == kMethodCount, "one entry per method");
    if (!env || !player) {
        jni::logError("no sound player from the Java host; the game is silent");
        return;
    }
    jni::ScopedLocalRef<jclass> cls(env, env->GetObjectClass(player));
    for (int i = 0; i < kMethodCount; ++i) {
        m_methods[i] = env->GetMethodID(cls.get(), kMethods[i].name, kMethods[i].signature);
        if (!m_methods[i]) {
            env->ExceptionClear();
            jni::logError("the sound player has no method %s%s; the game is silent", kMethods[i].name,
                          kMethods[i].signature);
            return;
        }
    }
    m_player = env->NewGlobalRef(player);
}

JavaSoundBackend::~JavaSoundBackend() {
    if (!m_player) return;
    if (JNIEnv* env = QV_JNI_Helper::getInstance()->getJNIEnv()) env->DeleteGlobalRef(m_player);
}

JNIEnv* JavaSoundBackend::ready(Method) {
    if (!m_player) return nullptr;
    return QV_JNI_Helper::getInstance()->getJNIEnv();
}

bool JavaSoundBackend::failed(JNIEnv* env, Method method) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    jni::logError("SoundPlayer.%s() threw", kMethods[method].name);
    return true;
}

void JavaSoundBackend::callVoid(Method method, ...) {
    JNIEnv* env = ready(method);
    if (!env) return;
    va_list args;
    va_start(args, method);
    env->CallVoidMethodV(m_player, m_methods[method], args);
    va_end(args);
    failed(env, method);
}

bool JavaSoundBackend::callBoolean(Method method, ...) {
    JNIEnv* env = ready(method);
    if (!env) return false;
    va_list args;
    va_start(args, method);
    jboolean result = env->CallBooleanMethodV(m_player, m_methods[method], args);
    va_end(args);
    return !failed(env, method) && jni::isJavaTrue(result);
}

void JavaSoundBackend::playMusic(const std::string& path, const std::string& fullPath, bool loop) {
    JNIEnv* env = ready(PlayMusic);
    if (!env) return;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, playable(path, fullPath).c_str()));
    callVoid(PlayMusic, name.get(), static_cast<jboolean>(loop));
}

void JavaSoundBackend::stopMusic(bool releaseData) {
    callVoid(StopMusic, static_cast<jboolean>(releaseData));
}

void JavaSoundBackend::pauseMusic() {
    callVoid(PauseMusic);
}

void JavaSoundBackend::resumeMusic() {
    callVoid(ResumeMusic);
}

bool JavaSoundBackend::isMusicPlaying() {
    return callBoolean(IsMusicPlaying);
}

void JavaSoundBackend::setMusicVolume(float volume) {
    callVoid(SetMusicVolume, static_cast<jdouble>(volume));
}

bool JavaSoundBackend::playEffect(const EffectRequest& request) {
    JNIEnv* env = ready(PlayEffect);
    if (!env) return false;
    jni::ScopedLocalRef<jstring> name(
        env, jni::newJavaString(env, playable(request.path, request.fullPath).c_str()));
    return callBoolean(PlayEffect, static_cast<jint>(request.id), name.get(),
                       static_cast<jboolean>(request.loop), static_cast<jdouble>(request.pitch),
                       static_cast<jdouble>(request.pan), static_cast<jdouble>(request.gain));
}

void JavaSoundBackend::stopEffect(unsigned id) {
    callVoid(StopEffect, static_cast<jint>(id));
}

bool JavaSoundBackend::isEffectPlaying(unsigned id) {
    return callBoolean(IsEffectPlaying, static_cast<jint>(id));
}

void JavaSoundBackend::stopAllEffects() {
    callVoid(StopAllEffects);
}

void JavaSoundBackend::setEffectsVolume(float volume) {
    callVoid(SetEffectsVolume, static_cast<jdouble>(volume));
}

bool JavaSoundBackend::preloadEffect(const std::string& path, const std::string& fullPath) {
    JNIEnv* env = ready(PreloadEffect);
    if (!env) return false;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, playable(path, fullPath).c_str()));
    return callBoolean(PreloadEffect, name.get());
}

void JavaSoundBackend::unloadEffect(const std::string& path, const std::string& fullPath) {
    JNIEnv* env = ready(UnloadEffect);
    if (!env) return;
    jni::ScopedLocalRef<jstring> name(env, jni::newJavaString(env, playable(path, fullPath).c_str()));
    callVoid(UnloadEffect, name.get());
}

}  // namespace tin
