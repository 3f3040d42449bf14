#include "JavaAssetReader.h"

#include "JniConversions.h"
#include "JniLog.h"
#include "QV_JNI_Helper.h"

namespace tin {

namespace {

struct MethodInfo {
    const char* name;
    const char* signature;
};

const MethodInfo kMethods[] = {
    {"read", "(Ljava/lang/String;)[B"},
    {"isFile", "(Ljava/lang/String;)Z"},
    {"isFolder", "(Ljava/lang/String;)Z"},
    {"list", "(Ljava/lang/String;)[Ljava/lang/String;"},
};

}  // namespace

JavaAssetReader::JavaAssetReader(JNIEnv* env, jobject reader) {
    static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == kMethodCount, "one entry per method");
    if (!env || !reader) {
        jni::logError("no asset reader from the Java host; no shipped file can be read");
        return;
    }
    jni::ScopedLocalRef<jclass> cls(env, env->GetObjectClass(reader));
    for (int i = 0; i < kMethodCount; ++i) {
        m_methods[i] = env->GetMethodID(cls.get(), kMethods[i].name, kMethods[i].signature);
        if (!m_methods[i]) {
            env->ExceptionClear();
            jni::logError("the asset reader has no method %s%s; no shipped file can be read",
                          kMethods[i].name, kMethods[i].signature);
            return;
        }
    }
    m_reader = env->NewGlobalRef(reader);
}

JavaAssetReader::~JavaAssetReader() {
    if (!m_reader) return;
    if (JNIEnv* e = QV_JNI_Helper::getInstance()->getJNIEnv()) e->DeleteGlobalRef(m_reader);
}

JNIEnv* JavaAssetReader::env() const {
    return m_reader ? QV_JNI_Helper::getInstance()->getJNIEnv() : nullptr;
}

bool JavaAssetReader::failed(JNIEnv* e, Method method) const {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionDescribe();
    e->ExceptionClear();
    jni::logError("AssetReader.%s() threw", kMethods[method].name);
    return true;
}

bool JavaAssetReader::read(const std::string& path, std::string* bytes) const {
    JNIEnv* e = env();
    if (!e) return false;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, path.c_str()));
    jni::ScopedLocalRef<jbyteArray> data(
        e, static_cast<jbyteArray>(e->CallObjectMethod(m_reader, m_methods[Read], name.get())));
    if (failed(e, Read) || !data.get()) return false;
    jsize length = e->GetArrayLength(data.get());
    bytes->resize(static_cast<size_t>(length));
    if (length > 0) e->GetByteArrayRegion(data.get(), 0, length, reinterpret_cast<jbyte*>(&(*bytes)[0]));
    return true;
}

bool JavaAssetReader::callBoolean(Method method, const std::string& path) const {
    JNIEnv* e = env();
    if (!e) return false;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, path.c_str()));
    jboolean result = e->CallBooleanMethod(m_reader, m_methods[method], name.get());
    return !failed(e, method) && jni::isJavaTrue(result);
}

bool JavaAssetReader::isFile(const std::string& path) const {
    return callBoolean(IsFile, path);
}

bool JavaAssetReader::isFolder(const std::string& path) const {
    return callBoolean(IsFolder, path);
}

std::vector<std::string> JavaAssetReader::list(const std::string& folder) const {
    std::vector<std::string> names;
    JNIEnv* e = env();
    if (!e) return names;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, folder.c_str()));
    jni::ScopedLocalRef<jobjectArray> array(
        e, static_cast<jobjectArray>(e->CallObjectMethod(m_reader, m_methods[List], name.get())));
    if (failed(e, List) || !array.get()) return names;
    for (jsize i = 0; i < e->GetArrayLength(array.get()); ++i) {
        jni::ScopedLocalRef<jstring> entry(e, static_cast<jstring>(e->GetObjectArrayElement(array.get(), i)));
        if (entry.get()) names.push_back(jni::toStdString(e, entry.get()));
    }
    return names;
}

}  // namespace tin
