#pragma once
// The downloads of server pack files (logos and pictures) within the limits
// of one launch: files of at most kMaxPacks server packs, and at most
// kMaxBytes of bodies received. A transfer starts only with room for a body
// of the HTTP client's limit (or what is left of the budget, whichever is
// less) reserved, so the bytes received never pass kMaxBytes; what does not
// fit is left for the next launch and logged. The HTTP client runs at most
// four of the transfers at once. Main-loop thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace tin {
class HttpClient;
class HttpResponse;
}  // namespace tin

class PackDownloadQueue {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr size_t kMaxPacks = 64;
    // A transfer is not started with less room than this: it could only fail.
    static constexpr size_t kMinRoom = 1u << 20;

    using Done = std::function<void(tin::HttpClient* client, tin::HttpResponse* response)>;

    explicit PackDownloadQueue(size_t maxBytes = kMaxBytes, size_t maxPacks = kMaxPacks);

    // Whether files of the server pack `key` (its PackId) may be fetched in
    // this launch: true for the first kMaxPacks packs asked for, and again
    // for those.
    bool admitPack(long long key);
    // Queues a GET of `url` under `tag`; `done` runs with every response,
    // failed ones too. `urgent` puts it before the others (a tapped book).
    // A tag queued, running or already finished in this launch is not queued again.
    void add(const std::string& tag, const std::string& url, Done done, bool urgent = false);
    bool isKnown(const std::string& tag) const { return m_known.count(tag) != 0; }
    // Queued or running.
    size_t getWaitingCount() const { return m_queue.size() + m_running; }
    size_t getReceivedBytes() const { return m_received; }
    // Packs refused by admitPack since the last call (for one log line per pass).
    size_t takeRefusedPacks();

private:
    struct Job {
        std::string tag;
        std::string url;
        Done done;
    };
    void pump();
    void start(Job job, size_t reserve);

    size_t m_maxBytes;
    size_t m_maxPacks;
    size_t m_received = 0;
    size_t m_reserved = 0;
    size_t m_running = 0;
    size_t m_refusedPacks = 0;
    bool m_limitLogged = false;
    std::deque<Job> m_queue;
    std::set<std::string> m_known;
    std::set<long long> m_packs;
    // Completions hold this weakly: a queue gone (a new launch) ignores them.
    std::shared_ptr<PackDownloadQueue*> m_self;
};
