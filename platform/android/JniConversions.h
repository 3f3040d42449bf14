#pragma once
// Values across the JNI boundary: strings both ways, booleans, and a scoped
// local reference so that no call leaves one behind.
#include <jni.h>

#include <string>

namespace tin {
namespace jni {

// UTF-8 from the game into UTF-16 for Java. Java's own "modified UTF-8" is
// not what our strings hold (four-byte sequences, stray bytes), so the text
// is decoded here; a byte that is not valid UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
// UTF-16 from Java into UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

// A new Java string, or null for a null text.
jstring newJavaString(JNIEnv* env, const char* utf8);
// The UTF-8 text of a Java string; empty for null.
std::string toStdString(JNIEnv* env, jstring text);

// A Java boolean counts as true only when it is exactly JNI_TRUE.
inline bool isJavaTrue(jboolean value) {
    return value == JNI_TRUE;
}

// Deletes its local reference when it goes out of scope.
template <typename T>
class ScopedLocalRef {
public:
    ScopedLocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~ScopedLocalRef() {
        if (m_ref) m_env->DeleteLocalRef(m_ref);
    }
    ScopedLocalRef(const ScopedLocalRef&) = delete;
    ScopedLocalRef& operator=(const ScopedLocalRef&) = delete;
    T get() const { return m_ref; }

private:
    JNIEnv* m_env;
    T m_ref;
};

}  // namespace jni
}  // namespace tin
