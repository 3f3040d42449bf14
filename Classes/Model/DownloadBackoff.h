#pragma once
// When a server file that keeps failing is asked for again: at the next
// launch after its first failure, then after an hour, six hours, a day, and
// a day longer each time up to a week. Only answers count (an error status,
// a body refused): a transfer that got no answer at all (no network) is
// simply asked for again at the next launch. Kept in a small file below the
// packs root, so the waiting lasts across launches. Main-loop thread only.
#include <cstdint>
#include <map>
#include <string>

class DownloadBackoff {
public:
    static constexpr const char* kFileName = "ServerFailures.txt";
    static constexpr size_t kMaxFileBytes = 256u << 10;
    static constexpr size_t kMaxEntries = 8192;

    // Reads the record of `root` (the absolute packs root); a missing or
    // damaged one reads as no failures.
    void load(const std::string& root);
    // Whether `key` waits at `now` (seconds since the epoch).
    bool isWaiting(const std::string& key, int64_t now) const;
    // One more failure of `key` at `now`; the record is written.
    void failed(const std::string& key, int64_t now);
    // A success: `key` is forgotten.
    void succeeded(const std::string& key);
    int failures(const std::string& key) const;
    // Seconds to wait after the n-th failure in a row (0 for the first).
    static int64_t delayAfter(int failures);

private:
    struct Entry {
        int failures = 0;
        int64_t notBefore = 0;
    };
    void save() const;

    std::string m_path;
    std::map<std::string, Entry> m_entries;
};
