// The origin check the redirect tests' table runs through: here the Android
// transport's own (java.net.URL, the parser its transfers use).
#ifndef TIN_JNI_TEST_SKIP
#include <string>

#include "JniConversions.h"
#include "engine/network/curl/UrlOrigin.h"
#include "jni/JvmFixture.h"

namespace tin {

bool isSameOrigin(const std::string& a, const std::string& b) {
    JNIEnv* env = jnitest::env();
    static jclass fetch = jnitest::findClass("com/common/android/game/UrlConnectionFetch");
    static jmethodID same =
        env->GetStaticMethodID(fetch, "isSameOrigin", "(Ljava/lang/String;Ljava/lang/String;)Z");
    jni::ScopedLocalRef<jstring> first(env, jni::newJavaString(env, a.c_str()));
    jni::ScopedLocalRef<jstring> second(env, jni::newJavaString(env, b.c_str()));
    const jboolean result = env->CallStaticBooleanMethod(fetch, same, first.get(), second.get());
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    return jni::isJavaTrue(result);
}

}  // namespace tin
#endif
