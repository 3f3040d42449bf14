#pragma once
// The APK's assets through the Java host's reader
// (com.common.android.game.AssetReader). Safe from any thread: a thread the
// VM does not know is attached for the call. A Java exception is logged and
// cleared, and the call answers "no such file".
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "JavaBinding.h"

namespace tin {

class JavaAssetReader {
public:
    // Keeps a global reference to `reader`; without one (or with a method
    // missing, logged) every file is missing.
    JavaAssetReader(JNIEnv* env, jobject reader);
    bool isUsable() const { return m_reader.isUsable(); }

    // False when there is no such file.
    bool read(const std::string& path, std::string* bytes) const;
    bool isFile(const std::string& path) const;
    bool isFolder(const std::string& path) const;
    std::vector<std::string> list(const std::string& folder) const;

private:
    enum Method { Read, IsFile, IsFolder, List, kMethodCount };
    bool callBoolean(Method method, const std::string& path) const;

    jni::JavaBinding m_reader;
};

// The reader of the activity alive now. A recreated activity hands over a
// new one, which the next lookup uses (from any thread); the old one's
// global reference goes with the last lookup still using it.
class AssetReaderSlot {
public:
    void set(std::shared_ptr<const JavaAssetReader> reader) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reader = std::move(reader);
    }
    std::shared_ptr<const JavaAssetReader> get() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reader;
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const JavaAssetReader> m_reader;
};

}  // namespace tin
