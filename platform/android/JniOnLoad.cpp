// The library's load (System.loadLibrary): from here on the engine's log
// lines reach the Android log, whichever thread writes them.
#include <jni.h>

#include "AndroidLog.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_VERSION_1_6;
    tin::routeEngineLogToAndroid(env);
    return JNI_VERSION_1_6;
}
