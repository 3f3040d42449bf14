/*
 * Counts failures in a row per key and works out the time before which each key has to wait. load
 * comes first: it sets the path, and until then changes stay in memory only. Each recorded failure
 * or forgotten key rewrites the whole file, one line per key.
 */
#include "Model/DownloadBackoff.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

int64_t DownloadBackoff::delayAfter(int failures) {
    const int64_t hour = 3600;
    const int64_t day = 24 * hour;
    if (failures <= 1) return 0;
    if (failures == 2) return hour;
    if (failures == 3) return 6 * hour;
    // The fourth failure waits one day, the fifth two, and from the tenth on the wait stays at
    // seven.
    return std::min<int64_t>(int64_t(failures - 3) * day, 7 * day);
}

void DownloadBackoff::load(const std::string& root) {
    m_path = root + kFileName;
    m_entries.clear();
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(m_path, ec);
    if (ec) return;
    std::string text;
    if (size > kMaxFileBytes || !tin::FileUtils::getInstance()->readFile(m_path, &text)) {
        TIN_LOGW("ZK:", "%s not read (%ju bytes): every file may be asked for again", m_path.c_str(), size);
        return;
    }
    std::istringstream lines(text);
    std::string key;
    Entry entry;
    // Reading stops at the first line that does not parse; the entries before it are kept.
    while (m_entries.size() < kMaxEntries && lines >> key >> entry.failures >> entry.notBefore) {
        if (entry.failures > 0) m_entries[key] = entry;
    }
}

bool DownloadBackoff::isWaiting(const std::string& key, int64_t now) const {
    auto it = m_entries.find(key);
    return it != m_entries.end() && now < it->second.notBefore;
}

int DownloadBackoff::failures(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? 0 : it->second.failures;
}

void DownloadBackoff::failed(const std::string& key, int64_t now) {
    // Spaces and newlines separate the fields of the file, so a key holding one could not be read
    // back.
    if (key.find_first_of(" \n") != std::string::npos) return;
    // A full table takes no new keys but goes on counting those it has.
    if (!m_entries.count(key) && m_entries.size() >= kMaxEntries) return;
    Entry& entry = m_entries[key];
    entry.failures = std::min(entry.failures + 1, 1000);
    entry.notBefore = now + delayAfter(entry.failures);
    save();
}

void DownloadBackoff::succeeded(const std::string& key) {
    if (m_entries.erase(key)) save();
}

void DownloadBackoff::save() const {
    if (m_path.empty()) return;
    std::ostringstream out;
    for (const auto& entry : m_entries)
        out << entry.first << ' ' << entry.second.failures << ' ' << entry.second.notBefore << '\n';
    tin::writeFileAtomically(m_path, out.str());
}
