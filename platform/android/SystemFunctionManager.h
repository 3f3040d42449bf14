#pragma once
// The JNI side of the device services: holds the Java QVSystemFunction
// object and the ids of its methods, and makes each call on the calling
// thread's environment. Until init() has found every method (or after a
// failed init) the bridge is unusable: every call logs its failure and
// returns the value a phone without the service would give.
#include <jni.h>

#include <initializer_list>
#include <string>

#include "SystemFunctionMethods.h"

class SystemFunctionManager {
public:
    // Created on first use.
    static SystemFunctionManager* getInstance();
    // Deletes the singleton and its two global references, through `env`
    // when given (the VM may already be forgotten by then).
    static void destroyInstance(JNIEnv* env = nullptr);
    // The same when `object` is the one the bridge keeps (or it keeps none):
    // a destroyed activity's object never takes away the services of the
    // activity that replaced it.
    static void destroyInstanceOf(JNIEnv* env, jobject object);

    // Takes `object`'s class and methods and keeps the object; a second init
    // replaces what the first one kept.
    bool init(JNIEnv* env, jobject object);
    bool isUsable() const { return m_usable; }

    void sendEmail(const char* subject, const char* body);
    void popAlertDialog(const char* message);
    void makeToast(const char* message);
    void showMoreGame();
    void go2MarketDetail(const char* packageName);
    void rating();
    void contactUs();
    void sendEmailAndAssetPic(const char* subject, const char* body, const char* assetPath);
    void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    std::string getSdCardPath();   // empty when unusable or when Java gives null
    bool checkNetworkAvailable();  // true when unusable
    bool isTabletAvailable();      // true when unusable
    float densityScale();          // 0 when unusable
    void endSession();
    void refreshDCIM(const char* path);

private:
    using Method = tin::jni::SystemFunctionMethod;

    SystemFunctionManager() = default;
    ~SystemFunctionManager() = default;

    void releaseReferences(JNIEnv* env);
    // The environment for a call of `method`, or null (logged) when the call
    // cannot be made.
    JNIEnv* callEnvironment(Method method);
    // Clears and logs a Java exception the call left; true when there was one.
    bool failedWithException(JNIEnv* env, Method method);
    void callVoid(Method method, std::initializer_list<const char*> texts);
    bool callBoolean(Method method);

    jclass m_class = nullptr;
    jobject m_object = nullptr;
    jmethodID m_methods[tin::jni::kSystemFunctionMethodCount] = {};
    bool m_usable = false;
};
