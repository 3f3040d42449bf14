// The natives the Java layer calls: the device-services object hands itself
// over and takes itself back; the launch activity hands over the VM and
// finally takes it back.
#include <jni.h>

#include "JavaHttpTransport.h"
#include "QV_JNI_Helper.h"
#include "SystemFunctionManager.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    SystemFunctionManager::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QVSystemFunction_nativeDestroy(JNIEnv* env, jobject thiz) {
    SystemFunctionManager::destroyInstanceOf(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeInit(JNIEnv* env, jobject) {
    QV_JNI_Helper::getInstance()->init(env);
    // Here the application's class loader finds the downloads' Java class
    // (the HTTP worker's own threads would ask the system's).
    tin::JavaHttpTransport::bindClass(env);
}

JNIEXPORT void JNICALL Java_com_common_android_LaunchActivity_nativeFinalize(JNIEnv*, jobject) {
    QV_JNI_Helper::getInstance()->finalize();
}

}  // extern "C"
