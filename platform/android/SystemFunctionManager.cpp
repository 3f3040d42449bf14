/*
 * Forwards device-service requests to one Java object through method ids looked up in advance.
 * init() holds the class and the object by global references and fills m_methods, indexed by the
 * same enum the calls pass; m_usable turns true only after all of that. A call takes its
 * environment from callEnvironment() and ends in failedWithException(), so a failure becomes a log
 * line and a fallback value. The mutex guards the singleton pointer, not the calls made through
 * it.
 */
#include "SystemFunctionManager.h"

#include <mutex>

#include "JniConversions.h"
#include "JniLog.h"
#include "QV_JNI_Helper.h"

using tin::jni::logError;
using tin::jni::ScopedLocalRef;
using tin::jni::systemFunctionMethod;

namespace {

std::mutex s_instanceMutex;
SystemFunctionManager* s_instance = nullptr;

void logCallFailed(tin::jni::SystemFunctionMethod method) {
    logError("SystemFunctionManager::%s() failed!", systemFunctionMethod(method).callName);
}

}  // namespace

SystemFunctionManager* SystemFunctionManager::getInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new SystemFunctionManager();
    return s_instance;
}

void SystemFunctionManager::destroyInstance(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) return;
    // With a null `env` this may take the helper's own mutex while ours is held, so the lock order
    // is this file's first, then the helper's.
    s_instance->releaseReferences(env);
    delete s_instance;
    s_instance = nullptr;
}

// The inner block ends before destroyInstance() because that locks the same mutex, and a
// std::mutex cannot be locked twice by one thread.
void SystemFunctionManager::destroyInstanceOf(JNIEnv* env, jobject object) {
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        if (!s_instance) return;
        jobject kept = s_instance->m_object;
        // Two references to one Java object can differ as pointers, so IsSameObject decides. A
        // null `env` or `object` cannot be compared and leads to destruction.
        if (kept && env && object && !env->IsSameObject(kept, object)) return;
    }
    destroyInstance(env);
}

bool SystemFunctionManager::init(JNIEnv* env, jobject object) {
    // Dropped before anything is looked up, so a failed second init leaves the bridge unusable
    // rather than on the old object.
    releaseReferences(env);
    QV_JNI_Helper* helper = QV_JNI_Helper::getInstance();
    // The calls need the VM; do not depend on the launch activity having
    // handed it over first.
    if (!helper->getJavaVM() && env) helper->init(env);

    jclass localClass = (env && object) ? env->GetObjectClass(object) : nullptr;
    // makeGlobalRef() finds its environment through the helper's VM, which is why the VM is set
    // above. It passes null through, so a non-null m_class also proves that `env` and `object`
    // were given. Holding the class keeps it loaded, and the method ids stay valid only while it
    // is.
    m_class = static_cast<jclass>(helper->makeGlobalRef(localClass));
    if (!m_class) {
        logError("get QVSystemFunction class Failed!");
        return false;
    }
    for (size_t i = 0; i < tin::jni::kSystemFunctionMethodCount; ++i) {
        const auto& info = systemFunctionMethod(static_cast<Method>(i));
        m_methods[i] = env->GetMethodID(m_class, info.javaName, info.signature);
        if (!m_methods[i]) {
            env->ExceptionClear();  // NoSuchMethodError
            logError("get Method %s id Failed!", info.lookupName);
            releaseReferences(env);
            return false;
        }
    }
    // Unlike the class reference, `object` belongs to the caller, so its own reference is not
    // deleted here.
    m_object = env->NewGlobalRef(object);
    if (!m_object) {
        env->ExceptionClear();
        logError("Cache stSFJava Failed!");
        releaseReferences(env);
        return false;
    }
    m_usable = true;
    return true;
}

// Also cleans up after a half-finished init(), when m_object may still be null. The early return
// spares a bridge that holds nothing from needing a VM. When no environment can be had, the
// references are only forgotten, not deleted.
void SystemFunctionManager::releaseReferences(JNIEnv* env) {
    m_usable = false;
    for (jmethodID& id : m_methods) id = nullptr;
    if (!m_class && !m_object) return;
    if (!env) env = QV_JNI_Helper::getInstance()->getJNIEnv();
    if (env) {
        if (m_class) env->DeleteGlobalRef(m_class);
        if (m_object) env->DeleteGlobalRef(m_object);
    } else {
        logError("SystemFunctionManager: no Java VM left to release its references");
    }
    m_class = nullptr;
    m_object = nullptr;
}

JNIEnv* SystemFunctionManager::callEnvironment(Method method) {
    JNIEnv* env = m_usable ? QV_JNI_Helper::getInstance()->getJNIEnv() : nullptr;
    if (!env) logCallFailed(method);
    return env;
}

bool SystemFunctionManager::failedWithException(JNIEnv* env, Method method) {
    if (!env->ExceptionCheck()) return false;
    // A pending exception would break the next JNI call and surface in
    // whatever Java frame this thread returns to.
    env->ExceptionDescribe();
    env->ExceptionClear();
    logCallFailed(method);
    return true;
}

// Passes up to three strings, in list order, as the Java arguments; further ones are dropped. For
// {subject, body}, count ends at 2 and args[2] stays zero. How many entries Java reads is set by
// the method's signature, so the list must match it.
void SystemFunctionManager::callVoid(Method method, std::initializer_list<const char*> texts) {
    JNIEnv* env = callEnvironment(method);
    if (!env) return;
    jvalue args[3] = {};
    jstring strings[3] = {};
    size_t count = 0;
    for (const char* text : texts) {
        if (count == 3) break;
        strings[count] = tin::jni::newJavaString(env, text);
        args[count].l = strings[count];
        ++count;
    }
    // Checked before the call too: creating the strings can leave an exception pending, for
    // instance when memory runs out, and no Java method may be called in that state.
    if (!failedWithException(env, method)) {
        env->CallVoidMethodA(m_object, m_methods[method], args);
        failedWithException(env, method);
    }
    // Local references are otherwise freed when control returns to Java, which a natively created
    // thread may not do until it detaches, so they would pile up.
    for (size_t i = 0; i < count; ++i) {
        if (strings[i]) env->DeleteLocalRef(strings[i]);
    }
}

// Failure reads as true: a broken bridge reports both a network and a tablet.
bool SystemFunctionManager::callBoolean(Method method) {
    JNIEnv* env = callEnvironment(method);
    if (!env) return true;
    jboolean result = env->CallBooleanMethod(m_object, m_methods[method]);
    // After an exception the returned value means nothing, so this check comes before its use.
    if (failedWithException(env, method)) return true;
    return tin::jni::isJavaTrue(result);
}

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    callVoid(tin::jni::kSendEmail, {subject, body});
}

void SystemFunctionManager::popAlertDialog(const char* message) {
    callVoid(tin::jni::kPopAlertDialog, {message});
}

void SystemFunctionManager::makeToast(const char* message) {
    callVoid(tin::jni::kMakeToast, {message});
}

void SystemFunctionManager::showMoreGame() {
    callVoid(tin::jni::kShowMoreGame, {});
}

void SystemFunctionManager::go2MarketDetail(const char* packageName) {
    callVoid(tin::jni::kGo2MarketDetail, {packageName});
}

void SystemFunctionManager::rating() {
    callVoid(tin::jni::kRating, {});
}

void SystemFunctionManager::contactUs() {
    callVoid(tin::jni::kContactUs, {});
}

void SystemFunctionManager::sendEmailAndAssetPic(const char* subject, const char* body,
                                                 const char* assetPath) {
    // Three texts is the most that callVoid() has room for.
    callVoid(tin::jni::kSendEmailAndAssetPic, {subject, body, assetPath});
}

void SystemFunctionManager::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    callVoid(tin::jni::kSendEmailAndFilePic, {subject, body, filePath});
}

std::string SystemFunctionManager::getSdCardPath() {
    JNIEnv* env = callEnvironment(tin::jni::kGetSdCardPath);
    if (!env) return std::string();
    // Held in a scoped reference before the exception check, so every return path releases it. The
    // cast to jstring below is unchecked and relies on the method's signature returning a String.
    ScopedLocalRef<jobject> path(env, env->CallObjectMethod(m_object, m_methods[tin::jni::kGetSdCardPath]));
    if (failedWithException(env, tin::jni::kGetSdCardPath)) return std::string();
    return tin::jni::toStdString(env, static_cast<jstring>(path.get()));
}

bool SystemFunctionManager::checkNetworkAvailable() {
    return callBoolean(tin::jni::kCheckNetworkAvailable);
}

bool SystemFunctionManager::isTabletAvailable() {
    return callBoolean(tin::jni::kIsTabletAvailable);
}

// Zero signals failure here, so a caller must test for it before dividing by the scale.
float SystemFunctionManager::densityScale() {
    JNIEnv* env = callEnvironment(tin::jni::kDensityScale);
    if (!env) return 0.0f;
    jfloat scale = env->CallFloatMethod(m_object, m_methods[tin::jni::kDensityScale]);
    if (failedWithException(env, tin::jni::kDensityScale)) return 0.0f;
    return scale;
}

void SystemFunctionManager::endSession() {
    callVoid(tin::jni::kEndSession, {});
}

void SystemFunctionManager::refreshDCIM(const char* path) {
    callVoid(tin::jni::kRefreshDCIM, {path});
}
