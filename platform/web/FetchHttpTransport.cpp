// The HTTP client's transfers in the browser: emscripten_fetch (the
// browser's own HTTP stack) in place of the libcurl worker thread. The
// client (engine/network/HttpClient.cpp) is the same: it posts each
// completion to the main loop. The browser sends its own User-Agent (a
// page may not set that header), so the job's is not used. The limits are the same too: the total
// time-out is the fetch's; the connect time-out has no counterpart in the
// browser (the total one bounds it); a body over the size limit is dropped
// as soon as its length is known and fails as on the desktop.
#include "FetchHttpTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "Model/ContentServer.h"
#include "engine/base/Log.h"
#include "engine/network/HttpTransport.h"

// (Worker threads have a navigator too.)
EM_JS(int, tin_browser_offline, (), { return self.navigator && navigator.onLine == false ? 1 : 0; });

namespace tin {

namespace {

const char* const kTag = "http";

bool isHttpUrl(const std::string& url) {
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

// The default content server's address is a placeholder (a reserved
// name that never resolves): with no server configured nothing is asked,
// and no failed request shows in the browser's console at every launch.
bool isPlaceholder(const std::string& url) {
    const std::string placeholder = kDefaultContentServer;
    return url.compare(0, placeholder.size(), placeholder) == 0;
}

bool browserIsOffline() {
    return tin_browser_offline() != 0;
}

void closeLater(void* fetch) {
    emscripten_fetch_close(static_cast<emscripten_fetch_t*>(fetch));
}

}  // namespace

class FetchHttpTransport : public HttpTransport {
public:
    explicit FetchHttpTransport(Done done) : m_done(std::move(done)) {}
    // Closes the fetches in flight; their jobs never finish.
    ~FetchHttpTransport() override;
    void add(HttpJob job) override;
    static size_t inFlightCount();

private:
    struct Transfer;
    Done m_done;
};

// One transfer; its static members are the fetch callbacks (a nested class
// reaches the worker's completion callback).
struct FetchHttpTransport::Transfer {
    FetchHttpTransport* owner = nullptr;
    HttpJob job;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerParts;  // name, value, name, value ...
    std::vector<const char*> headerPointers;

    // The transfers in flight by job id; callbacks find theirs here, so a
    // transfer dropped early (too large, client gone) is simply not found.
    static std::map<unsigned long long, Transfer*>& inFlight() {
        static std::map<unsigned long long, Transfer*> transfers;
        return transfers;
    }

    static Transfer* of(emscripten_fetch_t* fetch) {
        auto id = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(fetch->userData));
        auto it = inFlight().find(id);
        return it == inFlight().end() ? nullptr : it->second;
    }

    static void finish(Transfer* t, HttpResult result) {
        inFlight().erase(t->job.id);
        if (!result.succeeded) TIN_LOGI(kTag, "GET %s failed: %s", t->job.url.c_str(), result.error.c_str());
        FetchHttpTransport* owner = t->owner;
        delete t;
        owner->m_done(std::move(result));
    }

    HttpResult result(emscripten_fetch_t* f) const {
        HttpResult r;
        r.id = job.id;
        r.code = f->status;
        return r;
    }

    std::string tooLarge() const { return "body larger than " + std::to_string(job.maxBodySize) + " bytes"; }

    static void success(emscripten_fetch_t* fetch) {
        if (Transfer* t = of(fetch)) {
            HttpResult r = t->result(fetch);
            if (fetch->numBytes > t->job.maxBodySize) {
                r.error = t->tooLarge();
            } else if (r.code < 200 || r.code > 299) {
                r.error = "HTTP status " + std::to_string(r.code);
            } else {
                r.succeeded = true;
                r.body.assign(fetch->data, fetch->data + fetch->numBytes);
            }
            finish(t, std::move(r));
        }
        emscripten_fetch_close(fetch);
    }

    static void failure(emscripten_fetch_t* fetch) {
        if (Transfer* t = of(fetch)) {
            HttpResult r = t->result(fetch);
            if (r.code >= 300) {
                r.error = "HTTP status " + std::to_string(r.code);
            } else {
                // No answer reached the page: the browser gives status 0 (and
                // sometimes a status text of its own) for a refused
                // connection, a time-out and a cross-origin answer without
                // Access-Control-Allow-Origin alike.
                r.error =
                    "blocked or failed before any answer (status 0: no network, a time-out, or a server on "
                    "another origin without Access-Control-Allow-Origin)";
            }
            finish(t, std::move(r));
        }
        emscripten_fetch_close(fetch);
    }

    static void progress(emscripten_fetch_t* fetch) {
        Transfer* t = of(fetch);
        if (!t) return;
        uint64_t known = fetch->totalBytes > 0 ? fetch->totalBytes : fetch->dataOffset + fetch->numBytes;
        if (known <= t->job.maxBodySize) return;
        HttpResult r = t->result(fetch);
        r.error = t->tooLarge();
        finish(t, std::move(r));
        // Not from inside the browser's progress event.
        emscripten_async_call(closeLater, fetch, 0);
    }
};

FetchHttpTransport::~FetchHttpTransport() {
    for (auto it = Transfer::inFlight().begin(); it != Transfer::inFlight().end();) {
        Transfer* t = it->second;
        if (t->owner != this) {
            ++it;
            continue;
        }
        it = Transfer::inFlight().erase(it);
        emscripten_fetch_close(t->fetch);
        delete t;
    }
}

void FetchHttpTransport::add(HttpJob job) {
    auto* t = new Transfer();
    t->owner = this;
    t->job = std::move(job);
    // Failed at once, without a request: the browser logs every failed
    // request as an error, and these could never succeed.
    const char* refusal = nullptr;
    if (!isHttpUrl(t->job.url)) {
        refusal = "only http and https addresses are fetched";
    } else if (isPlaceholder(t->job.url)) {
        refusal = "no content server is configured";
    } else if (browserIsOffline()) {
        refusal = "the browser is offline";
    }
    if (refusal) {
        HttpResult result;
        result.id = t->job.id;
        result.error = refusal;
        Transfer::inFlight()[t->job.id] = t;
        Transfer::finish(t, std::move(result));
        return;
    }
    for (const std::string& header : t->job.headers) {
        size_t colon = header.find(':');
        if (colon == std::string::npos) continue;
        size_t start = header.find_first_not_of(' ', colon + 1);
        t->headerParts.push_back(header.substr(0, colon));
        t->headerParts.push_back(start == std::string::npos ? std::string() : header.substr(start));
    }
    for (const std::string& part : t->headerParts) t->headerPointers.push_back(part.c_str());
    t->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->job.totalTimeoutMs);
    attr.requestHeaders = t->headerPointers.data();
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(t->job.id));
    attr.onsuccess = Transfer::success;
    attr.onerror = Transfer::failure;
    attr.onprogress = Transfer::progress;
    Transfer::inFlight()[t->job.id] = t;
    t->fetch = emscripten_fetch(&attr, t->job.url.c_str());
}

size_t FetchHttpTransport::inFlightCount() {
    return Transfer::inFlight().size();
}

size_t fetchTransfersInFlight() {
    return FetchHttpTransport::inFlightCount();
}

std::unique_ptr<HttpTransport> createDefaultHttpTransport(HttpTransport::Done done) {
    return std::make_unique<FetchHttpTransport>(std::move(done));
}

}  // namespace tin
