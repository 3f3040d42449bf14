/*
 * Keeps a map of values in memory, filled from a plist file by whichever call first needs it.
 * Getters go through valueOr and find, setters through store; both paths take m_mutex once and run
 * ensureLoaded under it. Changes only raise m_dirty, and flush writes the whole map out, then
 * clears the flag. m_mutex is not recursive, so code already holding it must call find or
 * ensureLoaded, not a public accessor.
 */
#include "engine/platform/Settings.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace tin {

namespace {
const char* const kTag = "settings";
}

Settings* Settings::getInstance() {
    static Settings instance;
    return &instance;
}

void Settings::ensureLoaded() {
    if (m_loaded) return;
    // Set before the file is tried, so a missing or bad file is not tried again at every access;
    // only reloadFromDisk clears it.
    m_loaded = true;
    m_values.clear();
    FileUtils* files = FileUtils::getInstance();
    m_path = files->getWritablePath() + kFileName;
    // Until a good file has been read, the next flush writes one.
    m_dirty = true;
    if (!files->isFileExist(m_path)) {
        TIN_LOGI(kTag, "no settings at %s yet: using defaults", m_path.c_str());
        return;
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(m_path, ec);
    // On failure file_size returns the largest uintmax_t, so without the test of ec an error would
    // count as too large. A file of exactly 1048576 bytes is still read; one of 1048577 is set
    // aside.
    if (!ec && size > kMaxFileBytes) {
        TIN_LOGW(kTag, "%s is %ju bytes, more than %zu: not read, set aside as %s.too-large; using defaults",
                 m_path.c_str(), size, kMaxFileBytes, kFileName);
        files->renamePath(m_path, m_path + ".too-large");
        return;
    }
    std::string bytes;
    Value root;
    std::string error;
    if (!files->readFile(m_path, &bytes)) {
        TIN_LOGW(kTag, "cannot read %s: using defaults", m_path.c_str());
    } else if (!parsePlist(bytes.data(), bytes.size(), &root, &error)) {
        TIN_LOGW(kTag, "%s is corrupt (%s): using defaults; the next flush replaces it", m_path.c_str(),
                 error.c_str());
    } else if (root.getType() != Value::Type::Map) {
        TIN_LOGW(kTag, "%s holds no dict: using defaults; the next flush replaces it", m_path.c_str());
    } else {
        m_values = std::move(root.asValueMap());
        m_dirty = false;
    }
}

const Value* Settings::find(const std::string& key) {
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// The lock covers the conversion too, since find returns a pointer into m_values that another
// thread could otherwise erase. A key present with another type still goes through the accessor;
// defaultValue is for absent keys alone.
template <typename T>
T Settings::valueOr(const std::string& key, T defaultValue, T (Value::*as)() const) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* v = find(key);
    return v ? (v->*as)() : defaultValue;
}

void Settings::store(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    auto it = m_values.find(key);
    // An equal value of the same type leaves m_dirty alone, so a later flush can skip the write; a
    // change of type alone still counts as a change.
    if (it != m_values.end() && it->second == value && it->second.getType() == value.getType()) return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    return valueOr(key, defaultValue, &Value::asBool);
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    return valueOr(key, defaultValue, &Value::asInt);
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) {
    return valueOr(key, defaultValue, &Value::asFloat);
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) {
    return valueOr(key, defaultValue, &Value::asDouble);
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return valueOr(key, defaultValue, &Value::asString);
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    store(key, Value(value));
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    store(key, Value(value));
}

void Settings::setFloatForKey(const std::string& key, float value) {
    store(key, Value(value));
}

void Settings::setDoubleForKey(const std::string& key, double value) {
    store(key, Value(value));
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value(value));
}

bool Settings::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return find(key) != nullptr;
}

void Settings::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    if (m_values.erase(key)) m_dirty = true;
}

bool Settings::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    if (!m_dirty) return true;
    if (!writeFileAtomically(m_path, serializePlist(Value(m_values)))) {
        TIN_LOGE(kTag, "settings not saved to %s", m_path.c_str());
        return false;
    }
    // Reached only after a successful write: a failure leaves the flag set, and the next flush
    // tries again.
    m_dirty = false;
    return true;
}

void Settings::reloadFromDisk() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_dirty and m_path may stay stale here, because ensureLoaded sets both before anything reads
    // them.
    m_loaded = false;
    m_values.clear();
}

std::string Settings::getFilePath() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    return m_path;
}

}  // namespace tin
