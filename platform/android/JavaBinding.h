#pragma once
// A Java host object the natives call into from any thread: a global
// reference to it and its methods, looked up once. Without the object, or
// with one method missing (logged), the binding is unusable and every call
// through it does nothing. A Java exception is logged and cleared.
#include <jni.h>

#include <vector>

namespace tin {
namespace jni {

struct JavaMethod {
    const char* name;
    const char* signature;
};

class JavaBinding {
public:
    // `role` names the object in the log ("asset reader"), `className`
    // its Java class ("AssetReader"), `without` what the game loses
    // without it. `methods` must outlive the binding.
    JavaBinding(JNIEnv* env, jobject object, const JavaMethod* methods, int count, const char* role,
                const char* className, const char* without);
    ~JavaBinding();
    JavaBinding(const JavaBinding&) = delete;
    JavaBinding& operator=(const JavaBinding&) = delete;

    bool isUsable() const { return m_object != nullptr; }
    jobject object() const { return m_object; }
    jmethodID method(int index) const { return m_ids[static_cast<size_t>(index)]; }
    // The calling thread's environment (attached when the VM does not know
    // the thread yet) when the binding is usable, else null.
    JNIEnv* env() const;
    // True (after logging and clearing it) when the last call threw.
    bool failed(JNIEnv* env, int index) const;
    // Method `index` with the arguments its signature takes (as JNI passes
    // them through "..."): nothing, or false, when the binding is unusable or
    // the call threw.
    void callVoid(int index, ...) const;
    bool callBoolean(int index, ...) const;

private:
    const JavaMethod* m_methods;
    const char* m_className;
    std::vector<jmethodID> m_ids;
    jobject m_object = nullptr;
};

}  // namespace jni
}  // namespace tin
