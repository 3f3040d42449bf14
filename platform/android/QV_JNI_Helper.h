#pragma once
// Keeps the Java VM for native code that calls into Java later, from any
// thread: a thread the VM does not know yet is attached on demand (as
// "NativeThread") and detached again when it ends.
#include <jni.h>

class QV_JNI_Helper {
public:
    // Created on first use.
    static QV_JNI_Helper* getInstance();

    // Keeps the VM of `env` ("get JavaVM Failed!" when there is none).
    bool init(JNIEnv* env);
    // Deletes the singleton and forgets the VM; the next getInstance() makes
    // a fresh helper without one.
    void finalize();

    JavaVM* getJavaVM() const { return m_vm; }
    // The calling thread's environment, attaching the thread when needed;
    // null without a VM or when the VM refuses the thread.
    JNIEnv* getJNIEnv();

    // The same for any VM, without a log line on failure (for the log itself).
    static JNIEnv* threadEnv(JavaVM* vm);

    // A global reference to `localRef`, whose local reference is deleted.
    jobject makeGlobalRef(jobject localRef);
    void deleteGlobalRef(jobject globalRef);

private:
    QV_JNI_Helper() = default;
    ~QV_JNI_Helper() = default;

    JavaVM* m_vm = nullptr;
};
