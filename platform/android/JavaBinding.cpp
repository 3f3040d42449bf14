/*
 * Ties a Java object to a table of its methods, all or nothing. The global reference is taken
 * last, so a null m_object marks a failed binding; env() then returns null and the calls give up
 * early. After each call failed() clears any exception, leaving the thread fit for further JNI
 * use.
 */
#include "JavaBinding.h"

#include <cstdarg>

#include "JniConversions.h"
#include "JniLog.h"
#include "QV_JNI_Helper.h"

namespace tin {
namespace jni {

JavaBinding::JavaBinding(JNIEnv* env, jobject object, const JavaMethod* methods, int count, const char* role,
                         const char* className, const char* without)
    : m_methods(methods), m_className(className), m_ids(static_cast<size_t>(count), nullptr) {
    if (!env || !object) {
        logError("no %s from the Java host; %s", role, without);
        return;
    }
    ScopedLocalRef<jclass> cls(env, env->GetObjectClass(object));
    for (int i = 0; i < count; ++i) {
        m_ids[static_cast<size_t>(i)] = env->GetMethodID(cls.get(), methods[i].name, methods[i].signature);
        if (!m_ids[static_cast<size_t>(i)]) {
            // A failed lookup leaves a NoSuchMethodError pending, which must be cleared before
            // more JNI calls.
            env->ExceptionClear();
            logError("the %s has no method %s%s; %s", role, methods[i].name, methods[i].signature, without);
            return;
        }
    }
    m_object = env->NewGlobalRef(object);
}

JavaBinding::~JavaBinding() {
    // The destructor has no environment of its own, so the helper releases the reference.
    QV_JNI_Helper::getInstance()->deleteGlobalRef(m_object);
}

JNIEnv* JavaBinding::env() const {
    return m_object ? QV_JNI_Helper::getInstance()->getJNIEnv() : nullptr;
}

bool JavaBinding::failed(JNIEnv* env, int index) const {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    logError("%s.%s() threw", m_className, m_methods[index].name);
    return true;
}

void JavaBinding::callVoid(int index, ...) const {
    JNIEnv* e = env();
    if (!e) return;
    va_list args;
    va_start(args, index);
    // Arguments are read by the method's Java signature, so their types must match it.
    e->CallVoidMethodV(m_object, method(index), args);
    va_end(args);
    failed(e, index);
}

bool JavaBinding::callBoolean(int index, ...) const {
    JNIEnv* e = env();
    if (!e) return false;
    va_list args;
    va_start(args, index);
    jboolean result = e->CallBooleanMethodV(m_object, method(index), args);
    va_end(args);
    // After an exception the result means nothing, so failed() is asked first.
    return !failed(e, index) && isJavaTrue(result);
}

}  // namespace jni
}  // namespace tin
