#include "engine/network/curl/CurlHttpTransport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"
#include "engine/network/curl/CurlApi.h"
#include "engine/network/curl/UrlOrigin.h"

namespace tin {

namespace {

const char* const kTag = "http";
// Longest wait in the worker's poll; a new job or a stop wakes it at once.
constexpr int kPollMs = 1000;
constexpr int kMaxRedirects = 5;

bool isRedirect(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

}  // namespace

struct CurlHttpTransport::Transfer {
    explicit Transfer(const CurlApi* curl) : curl(curl) {}
    const CurlApi* curl;  // nullptr when libcurl could not be loaded (setUp is never called then)
    HttpJob job;
    std::string url;  // job.url, or where its redirects led
    int redirects = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> body;
    std::vector<std::string> responseHeaders;  // of the last response (a redirect's are dropped)
    bool overflow = false;
    char error[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        if (easy) curl->curl_easy_cleanup(easy);
        if (headers) curl->curl_slist_free_all(headers);
    }

    // Keeps the body within the limit; a larger body aborts the transfer.
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        if (t->body.size() + n > t->job.maxBodySize) {
            t->overflow = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }

    // One header line of a response; a status line starts a new response.
    static size_t header(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.compare(0, 5, "HTTP/") == 0) {
            t->responseHeaders.clear();
        } else if (!line.empty() && line.size() <= 8192 && t->responseHeaders.size() < 128) {
            t->responseHeaders.push_back(line);
        }
        return n;
    }

    bool setUp() {
        easy = curl->curl_easy_init();
        if (!easy) return false;
        for (const std::string& line : job.headers) headers = curl->curl_slist_append(headers, line.c_str());
        url = job.url;
        curl->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl->curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl->curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl->curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl->curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::header);
        curl->curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
        curl->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
        // Rejects an announced oversized body before any of it arrives.
        curl->curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
        curl->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, by hand, only within the origin of
        // the request (see followRedirect).
        curl->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl->curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl->curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
        if (headers) curl->curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
#if LIBCURL_VERSION_NUM >= 0x075700
        // Cleaning up a handle whose name look-up is still running must not
        // wait for the resolver thread.
        curl->curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
        if (!job.caFile.empty()) curl->curl_easy_setopt(easy, CURLOPT_CAINFO, job.caFile.c_str());
        return true;
    }

    // Points the handle at the next address, with what is left of the
    // total time (the limit covers the request and all its redirects).
    bool restartAt(const std::string& next) {
        const long spent = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count());
        const long left = job.totalTimeoutMs - spent;
        if (left <= 0) return false;
        url = next;
        body.clear();
        error[0] = '\0';
        curl->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, left);
        return true;
    }
};

// The transports alive, for their shut-down at exit.
std::mutex CurlHttpTransport::s_liveMutex;
std::vector<CurlHttpTransport*> CurlHttpTransport::s_live;

// libcurl is loaded on the worker, so that the launch that makes the first
// request does not wait for it.
CurlHttpTransport::CurlHttpTransport(Done done) : m_done(std::move(done)) {
    {
        std::lock_guard<std::mutex> lock(s_liveMutex);
        s_live.push_back(this);
    }
    m_thread = std::thread([this] { run(); });
}

CurlHttpTransport::~CurlHttpTransport() {
    {
        std::lock_guard<std::mutex> lock(s_liveMutex);
        s_live.erase(std::find(s_live.begin(), s_live.end(), this));
    }
    shutDown();
}

void CurlHttpTransport::shutDown() {
    std::call_once(m_shutDown, [this] {
        m_stop = true;
        wakeWorker();
        m_thread.join();
        CURLM* multi = static_cast<CURLM*>(m_multi.exchange(nullptr));
        for (Transfer* t : m_running) {
            m_curl->curl_multi_remove_handle(multi, t->easy);
            delete t;
        }
        m_running.clear();
        if (multi) m_curl->curl_multi_cleanup(multi);
    });
}

// Loaded at run time, libcurl's TLS library sets its own clean-up at exit
// only when the first worker starts it, after a client that lives until
// exit set its own: it would run first, under transfers still in flight.
// Registered after it, this one ends every transfer before it runs.
void CurlHttpTransport::shutDownAllAtExit() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit([] {
            std::lock_guard<std::mutex> lock(s_liveMutex);
            for (CurlHttpTransport* transport : s_live) transport->shutDown();
        });
    });
}

void CurlHttpTransport::add(HttpJob job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.push_back(std::move(job));
    }
    wakeWorker();
}

// Before the worker has its handle there is nothing to wake: it looks at
// the queue and the stop flag once it has one (or knows it has none).
void CurlHttpTransport::wakeWorker() {
    if (void* multi = m_multi.load()) m_curl->curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void CurlHttpTransport::run() {
    lowerCurrentThreadPriority();
    m_curl = curlApi();
    if (m_curl) shutDownAllAtExit();
    CURLM* multi = m_curl ? m_curl->curl_multi_init() : nullptr;
    if (m_curl && !multi) TIN_LOGE(kTag, "cannot create the transfer handle: no request will be made");
    m_multi.store(multi);
    while (!m_stop) {
        startQueued();
        if (!multi) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        int running = 0;
        m_curl->curl_multi_perform(multi, &running);
        collectFinished();
        if (m_stop) break;
        m_curl->curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
}

void CurlHttpTransport::startQueued() {
    std::vector<HttpJob> jobs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        jobs.swap(m_queued);
    }
    CURLM* multi = static_cast<CURLM*>(m_multi.load());
    for (HttpJob& job : jobs) {
        auto* t = new Transfer(m_curl);
        t->job = std::move(job);
        if (!multi || !t->setUp() || m_curl->curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            std::strcpy(t->error, "cannot start the transfer");
            finish(t, CURLE_FAILED_INIT);
            continue;
        }
        m_running.push_back(t);
    }
}

void CurlHttpTransport::collectFinished() {
    CURLM* multi = static_cast<CURLM*>(m_multi.load());
    int left = 0;
    while (CURLMsg* msg = m_curl->curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        Transfer* t = nullptr;
        m_curl->curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        m_curl->curl_multi_remove_handle(multi, easy);
        if (code == CURLE_OK && followRedirect(t)) continue;
        for (size_t i = 0; i < m_running.size(); ++i) {
            if (m_running[i] == t) {
                m_running.erase(m_running.begin() + static_cast<long>(i));
                break;
            }
        }
        finish(t, code);
    }
}

// A redirect is followed only to the same scheme, host and port: the
// server the game asked, never another host, never https down to http.
// True when the transfer goes on (it is still running); otherwise its
// error says why the redirect was not followed.
bool CurlHttpTransport::followRedirect(Transfer* t) {
    long code = 0;
    m_curl->curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    char* location = nullptr;
    m_curl->curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
    if (!isRedirect(code) || !location) return false;
    const std::string next = location;
    t->body.clear();
    if (!isSameOrigin(t->url, next)) {
        std::snprintf(t->error, sizeof t->error,
                      "redirect to %s refused: only the same scheme, host and port are followed",
                      next.c_str());
        return false;
    }
    if (t->redirects >= kMaxRedirects) {
        std::snprintf(t->error, sizeof t->error, "more than %d redirects", kMaxRedirects);
        return false;
    }
    if (!t->restartAt(next)) {
        std::snprintf(t->error, sizeof t->error, "timed out following redirects");
        return false;
    }
    ++t->redirects;
    if (m_curl->curl_multi_add_handle(static_cast<CURLM*>(m_multi.load()), t->easy) != CURLM_OK) {
        std::snprintf(t->error, sizeof t->error, "cannot follow the redirect to %s", next.c_str());
        return false;
    }
    return true;
}

void CurlHttpTransport::finish(Transfer* t, int curlCode) {
    HttpResult result;
    result.id = t->job.id;
    if (t->easy) m_curl->curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.code);
    if (t->overflow || curlCode == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body larger than " + std::to_string(t->job.maxBodySize) + " bytes";
    } else if (curlCode != CURLE_OK) {
        result.error = t->error[0] ? t->error : m_curl->curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (result.code < 200 || result.code > 299) {
        result.error = "HTTP status " + std::to_string(result.code);
        if (t->error[0]) result.error += std::string(": ") + t->error;
    } else {
        result.succeeded = true;
    }
    if (!result.succeeded) TIN_LOGI(kTag, "GET %s failed: %s", t->job.url.c_str(), result.error.c_str());
    result.body.swap(t->body);
    result.headers.swap(t->responseHeaders);
    delete t;
    m_done(std::move(result));
}

std::unique_ptr<HttpTransport> createDefaultHttpTransport(HttpTransport::Done done) {
    return std::make_unique<CurlHttpTransport>(std::move(done));
}

}  // namespace tin
