/*
 * Asks the Java reader about shipped files through a JavaBinding. Each call obtains an environment
 * for its thread, wraps the path in a Java string and checks for an exception before it touches
 * the result. An unusable binding yields no environment, and the call then answers false or an
 * empty list.
 */
#include "JavaAssetReader.h"

#include "JniConversions.h"

namespace tin {

namespace {

// The order must match enum Method, whose values index this table; the assert in the constructor
// checks only the number of entries.
const jni::JavaMethod kMethods[] = {
    {"read", "(Ljava/lang/String;)[B"},
    {"isFile", "(Ljava/lang/String;)Z"},
    {"isFolder", "(Ljava/lang/String;)Z"},
    {"list", "(Ljava/lang/String;)[Ljava/lang/String;"},
};

}  // namespace

JavaAssetReader::JavaAssetReader(JNIEnv* env, jobject reader)
    : m_reader(env, reader, kMethods, kMethodCount, "asset reader", "AssetReader",
               "no shipped file can be read") {
    static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == kMethodCount, "one entry per method");
}

bool JavaAssetReader::read(const std::string& path, std::string* bytes) const {
    JNIEnv* e = m_reader.env();
    if (!e) return false;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, path.c_str()));
    jni::ScopedLocalRef<jbyteArray> data(e, static_cast<jbyteArray>(e->CallObjectMethod(
                                                m_reader.object(), m_reader.method(Read), name.get())));
    // The exception check comes first, because JNI forbids most calls while one is pending. On
    // failure bytes is left unchanged.
    if (m_reader.failed(e, Read) || !data.get()) return false;
    jsize length = e->GetArrayLength(data.get());
    bytes->resize(static_cast<size_t>(length));
    // An empty file skips the copy and still counts as read.
    if (length > 0) e->GetByteArrayRegion(data.get(), 0, length, reinterpret_cast<jbyte*>(&(*bytes)[0]));
    return true;
}

bool JavaAssetReader::callBoolean(Method method, const std::string& path) const {
    JNIEnv* e = m_reader.env();
    if (!e) return false;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, path.c_str()));
    // The single string argument fits both isFile and isFolder, which share one signature.
    return m_reader.callBoolean(method, name.get());
}

bool JavaAssetReader::isFile(const std::string& path) const {
    return callBoolean(IsFile, path);
}

bool JavaAssetReader::isFolder(const std::string& path) const {
    return callBoolean(IsFolder, path);
}

std::vector<std::string> JavaAssetReader::list(const std::string& folder) const {
    std::vector<std::string> names;
    JNIEnv* e = m_reader.env();
    if (!e) return names;
    jni::ScopedLocalRef<jstring> name(e, jni::newJavaString(e, folder.c_str()));
    jni::ScopedLocalRef<jobjectArray> array(e, static_cast<jobjectArray>(e->CallObjectMethod(
                                                   m_reader.object(), m_reader.method(List), name.get())));
    if (m_reader.failed(e, List) || !array.get()) return names;
    for (jsize i = 0; i < e->GetArrayLength(array.get()); ++i) {
        // Released on each turn, so a large folder does not fill the local reference table.
        jni::ScopedLocalRef<jstring> entry(e, static_cast<jstring>(e->GetObjectArrayElement(array.get(), i)));
        if (entry.get()) names.push_back(jni::toStdString(e, entry.get()));
    }
    return names;
}

}  // namespace tin
