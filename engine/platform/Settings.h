#pragma once
// The key/value settings store: user preferences and one-time flags that
// survive restarts. Values live in memory and reach the disk at flush(),
// which writes "settings.plist" in the writable directory atomically.
//
// The file is read on first use. A missing or corrupt file reads as
// defaults (the reason is logged) and is replaced at the next flush. Safe to
// call from any thread.
#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace tin {

class Settings {
public:
    static constexpr const char* kFileName = "settings.plist";
    // A handful of values take a few hundred bytes; a file far larger is no
    // settings file of ours and is not read (it is set aside as
    // "settings.plist.too-large", the defaults used).
    static constexpr size_t kMaxFileBytes = 1u << 20;

    static Settings* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the store when it differs from the file (or the file was
    // missing or corrupt). False (logged) when the write failed; the old
    // file is then untouched and the values stay in memory.
    bool flush();

    // Forgets the values in memory, unflushed changes included, and reads the
    // file again at the next use (from the writable directory of that moment).
    void reloadFromDisk();
    // Where the store is (or will be) kept.
    std::string getFilePath();

private:
    Settings() = default;
    void ensureLoaded();                        // with m_mutex held
    const Value* find(const std::string& key);  // with m_mutex held
    // The value of `key` read through `as`, else `defaultValue`.
    template <typename T>
    T valueOr(const std::string& key, T defaultValue, T (Value::*as)() const);
    void store(const std::string& key, Value value);  // takes m_mutex

    std::mutex m_mutex;
    bool m_loaded = false;
    bool m_dirty = false;
    std::string m_path;
    ValueMap m_values;
};

}  // namespace tin
