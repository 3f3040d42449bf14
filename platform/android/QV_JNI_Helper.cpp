/*
 * Answers any thread's request for a JNIEnv from one VM pointer. init() has to store that pointer
 * before getJNIEnv() can return anything, and the two global-reference methods depend on
 * getJNIEnv() in turn. A thread the VM reports as detached is attached on its first request and
 * marked, so that its exit detaches it again.
 */
#include "QV_JNI_Helper.h"

#include <pthread.h>

#include <mutex>

#include "JniLog.h"

namespace {

std::mutex s_instanceMutex;
QV_JNI_Helper* s_instance = nullptr;

// A thread that exits while attached stays a live Java thread for ever (and
// Android aborts the process), so every thread attached here carries its VM
// in a thread-specific slot whose destructor detaches it.
pthread_key_t s_attachedKey;
pthread_once_t s_attachedKeyOnce = PTHREAD_ONCE_INIT;

void detachThread(void* vm) {
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void createAttachedKey() {
    pthread_key_create(&s_attachedKey, detachThread);
}

JNIEnv* attachThread(JavaVM* vm, bool quiet) {
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    jint rc = vm->AttachCurrentThread(&env, &args);
#else
    jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (rc != JNI_OK || !env) {
        if (!quiet)
            tin::jni::logError("QV_JNI_Helper: AttachCurrentThread failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    pthread_once(&s_attachedKeyOnce, createAttachedKey);
    // Only a thread attached by this function gets a value here. Pthreads runs the destructor for
    // non-null values alone, so a thread that Java started is never detached from here.
    pthread_setspecific(s_attachedKey, vm);
    return env;
}

}  // namespace

QV_JNI_Helper* QV_JNI_Helper::getInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new QV_JNI_Helper();
    return s_instance;
}

bool QV_JNI_Helper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        tin::jni::logError("get JavaVM Failed!");
        return false;
    }
    m_vm = vm;
    return true;
}

void QV_JNI_Helper::finalize() {
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        // Unpublished under the lock before the delete below, so a later getInstance() builds a
        // new helper. The lock ends before `delete this`, after which no member may be touched.
        if (s_instance == this) s_instance = nullptr;
    }
    m_vm = nullptr;
    delete this;
}

JNIEnv* QV_JNI_Helper::getJNIEnv() {
    JavaVM* vm = m_vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // Detached is the one failure that attaching can cure; others, such as an unsupported JNI
    // version, are logged and give null.
    if (rc == JNI_EDETACHED) return attachThread(vm, false);
    tin::jni::logError("QV_JNI_Helper: GetEnv failed (%d)", static_cast<int>(rc));
    return nullptr;
}

JNIEnv* QV_JNI_Helper::threadEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    return rc == JNI_EDETACHED ? attachThread(vm, true) : nullptr;
}

// Consumes `localRef`: the global reference is made first, so the object stays reachable
// throughout. Without an environment the local reference is left as it was.
jobject QV_JNI_Helper::makeGlobalRef(jobject localRef) {
    if (!localRef) return nullptr;
    JNIEnv* env = getJNIEnv();
    if (!env) return nullptr;
    jobject globalRef = env->NewGlobalRef(localRef);
    env->DeleteLocalRef(localRef);
    return globalRef;
}

void QV_JNI_Helper::deleteGlobalRef(jobject globalRef) {
    if (!globalRef) return;
    if (JNIEnv* env = getJNIEnv()) env->DeleteGlobalRef(globalRef);
}
