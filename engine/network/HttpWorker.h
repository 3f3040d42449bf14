#pragma once
// The HTTP client's worker thread: one libcurl multi handle that runs every
// transfer. Plain data goes in and out; it never touches engine objects.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tin {

struct HttpJob {
    unsigned long long id = 0;
    std::string url;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    size_t maxBodySize = 0;
    std::string caFile;  // "" for the system's certificates
};

struct HttpResult {
    unsigned long long id = 0;
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;
};

class HttpWorker {
public:
    // Called on the worker thread once per finished job.
    using Done = std::function<void(HttpResult result)>;

    explicit HttpWorker(Done done);
    // Drops the transfers in flight (their jobs never finish) and joins the thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Any thread.
    void add(HttpJob job);

private:
    struct Transfer;
    void run();
    void startQueued();
    void collectFinished();
    bool followRedirect(Transfer* transfer);
    void finish(Transfer* transfer, int curlCode);

    Done m_done;
    void* m_multi = nullptr;  // CURLM*
    std::mutex m_mutex;
    std::vector<HttpJob> m_queued;
    std::vector<Transfer*> m_running;  // worker thread only
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace tin
