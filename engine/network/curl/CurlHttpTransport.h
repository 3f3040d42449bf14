#pragma once
// The desktop's HTTP transport: one worker thread with one libcurl multi
// handle that runs every transfer at once.
// The worker loads libcurl (engine/network/curl/CurlApi); when it cannot,
// every request fails with a reason and the game goes on without them.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpTransport.h"

namespace tin {

struct CurlApi;

class CurlHttpTransport : public HttpTransport {
public:
    // `done` runs on the worker thread.
    explicit CurlHttpTransport(Done done);
    // Drops the transfers in flight (their jobs never finish) and joins the
    // thread; so does the process exit for the transports still alive.
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void add(HttpJob job) override;

private:
    struct Transfer;
    void shutDown();
    static void shutDownAllAtExit();
    void wakeWorker();
    void run();
    void startQueued();
    void collectFinished();
    bool followRedirect(Transfer* transfer);
    void finish(Transfer* transfer, int curlCode);

    Done m_done;
    const CurlApi* m_curl = nullptr;      // set by the worker before m_multi
    std::atomic<void*> m_multi{nullptr};  // CURLM*, once the worker has made it
    std::mutex m_mutex;
    std::vector<HttpJob> m_queued;
    std::vector<Transfer*> m_running;  // worker thread only
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::once_flag m_shutDown;
    static std::mutex s_liveMutex;
    static std::vector<CurlHttpTransport*> s_live;
};

}  // namespace tin
