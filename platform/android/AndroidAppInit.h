#pragma once
// The engine's start-up hook on Android: its Java glue calls this exported
// entry once, when the engine starts, to have the application object made.
#include <jni.h>

extern "C" JNIEXPORT void JNICALL tin_android_app_init(JNIEnv* env, jobject activity);
