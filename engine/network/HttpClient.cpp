/*
 * Carries each request from send() to its callback. send() copies the settings into a job,
 * Core::start hands it to the transport or queues it, and the transport's completion goes through
 * the main queue to Core::deliver, which starts the next waiting job and runs the callback. The
 * maps and counters of Core belong to the main loop; only the atomic unposted count is shared with
 * the thread that reports completions.
 */
#include "engine/network/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

namespace tin {

namespace {
HttpClient* s_instance = nullptr;
HttpTransportFactory s_transportFactory;

long toMilliseconds(double seconds) {
    // Adding 0.5 rounds to the nearest millisecond: 0.0016 s gives 2, where plain truncation would
    // give 1.
    return static_cast<long>(seconds * 1000.0 + 0.5);
}
}  // namespace

struct HttpClient::Core {
    HttpClient* client = nullptr;
    HttpTransport* transport = nullptr;  // null: every job fails at once
    HttpTransport::Done done;            // hands a result to the main loop
    std::map<unsigned long long, RefPtr<HttpRequest>> inFlight;
    std::deque<HttpJob> waiting;  // sent while kMaxTransfers were running
    size_t running = 0;
    // Jobs started whose result has not been posted yet: work in progress
    // on the main queue (a scripted run waits for it).
    std::shared_ptr<std::atomic<size_t>> unposted = std::make_shared<std::atomic<size_t>>(0);

    void start(HttpJob job) {
        if (running >= kMaxTransfers) {
            waiting.push_back(std::move(job));
            return;
        }
        // Counted before the transport sees the job, since its completion may arrive on another
        // thread at once and decrement unposted.
        ++running;
        ++*unposted;
        MainQueue::getInstance()->workStarted();
        if (transport) {
            transport->add(std::move(job));
            return;
        }
        HttpResult failed;
        failed.id = job.id;
        failed.error = "no HTTP transport";
        // Even this failure travels through the main queue, so a callback does not run inside
        // send().
        done(std::move(failed));
    }

    void deliver(HttpResult& result) {
        auto it = inFlight.find(result.id);
        if (it == inFlight.end()) return;
        // Keeps the request alive through the callback; the map entry erased next may hold the
        // last reference.
        RefPtr<HttpRequest> request = it->second;
        inFlight.erase(it);
        // The slot is refilled before the callback runs, so a request sent from the callback
        // queues behind those already waiting. With 4 running and 2 waiting, running goes to 3 and
        // back to 4, leaving 1 waiting.
        --running;
        if (!waiting.empty()) {
            HttpJob next = std::move(waiting.front());
            waiting.pop_front();
            start(std::move(next));
        }
        auto* response = new HttpResponse(request.get(), result.succeeded, result.code,
                                          std::move(result.body), std::move(result.error));
        response->setHeaders(std::move(result.headers));
        if (const HttpRequest::Callback& callback = request->getResponseCallback())
            callback(client, response);
        // Drops the creation reference, so a callback that keeps the response must retain it.
        response->release();
    }
};

HttpClient* HttpClient::getInstance() {
    if (!s_instance) {
        s_instance = new HttpClient();
        // Stops the transport before the main queue it posts to goes away.
        std::atexit(&HttpClient::destroyInstance);
    }
    return s_instance;
}

void HttpClient::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

HttpClient::HttpClient()
    : HttpClient(s_transportFactory ? s_transportFactory
                                    : HttpTransportFactory(&createDefaultHttpTransport)) {}

HttpClient::HttpClient(const HttpTransportFactory& factory) : m_core(std::make_shared<Core>()) {
    m_core->client = this;
    // Created before any completion is posted, so that it outlives the transport at exit.
    MainQueue::getInstance();
    std::weak_ptr<Core> core = m_core;
    std::shared_ptr<std::atomic<size_t>> unposted = m_core->unposted;
    // Core stores this function, so a strong capture of core would be a cycle that never frees it.
    // The counter is held strongly because a completion decrements it without locking core.
    m_core->done = [core, unposted](HttpResult result) {
        auto shared = std::make_shared<HttpResult>(std::move(result));
        // From here postResult accounts for the job, so the destructor must not count it as
        // dropped too.
        --*unposted;
        MainQueue::getInstance()->postResult([core, shared] {
            if (auto alive = core.lock()) alive->deliver(*shared);
        });
    };
    if (factory) m_transport = factory(m_core->done);
    if (!m_transport) TIN_LOGE("http", "no HTTP transport: every request of this client fails");
    m_core->transport = m_transport.get();
}

HttpClient::~HttpClient() {
    // The transport goes first, so that its completions have stopped before unposted is read.
    // Waiting jobs are not in that count, as workStarted was not called for them.
    m_transport.reset();
    // The jobs the transport dropped never post a result.
    MainQueue::getInstance()->workDropped(m_core->unposted->exchange(0));
    m_core.reset();
}

void HttpClient::setTransportFactory(HttpTransportFactory factory) {
    s_transportFactory = std::move(factory);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        TIN_LOGW("http", "send: no request");
        return;
    }
    HttpJob job;
    job.id = m_nextId++;
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.userAgent = m_userAgent;
    job.connectTimeoutMs = toMilliseconds(m_connectTimeout);
    job.totalTimeoutMs = toMilliseconds(m_totalTimeout);
    // A request can lower the client's limit but not raise it: against 4 MiB, asking for 1 MiB
    // gives 1 MiB and asking for 8 MiB gives 4 MiB.
    job.maxBodySize =
        request->getMaxBodySize() > 0 ? std::min(request->getMaxBodySize(), m_maxBodySize) : m_maxBodySize;
    job.caFile = m_caFile;
    // Registered before starting, because deliver ignores a result whose id is not here.
    m_core->inFlight[job.id] = request;
    m_core->start(std::move(job));
}

void HttpClient::setConnectTimeout(double seconds) {
    m_connectTimeout = seconds > 0 ? seconds : kDefaultConnectTimeout;
}

void HttpClient::setTotalTimeout(double seconds) {
    m_totalTimeout = seconds > 0 ? seconds : kDefaultTotalTimeout;
}

void HttpClient::setMaxBodySize(size_t bytes) {
    m_maxBodySize = bytes > 0 ? bytes : kDefaultMaxBodySize;
}

void HttpClient::setUserAgent(const std::string& userAgent) {
    m_userAgent = userAgent.empty() ? kDefaultUserAgent : userAgent;
}

size_t HttpClient::getPendingCount() const {
    // Includes waiting requests: six sent together give 6 here and 4 from getTransferCount().
    return m_core->inFlight.size();
}

size_t HttpClient::getTransferCount() const {
    return m_core->running;
}

}  // namespace tin

namespace tin {

// Compares names without regard to case and returns the first match, minus leading blanks:
// "Content-Type: text/html" answers "content-type" with "text/html". A missing header and an empty
// one both give "".
std::string HttpResponse::getHeader(const std::string& name) const {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = lower(name);
    for (const std::string& line : m_headers) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || lower(line.substr(0, colon)) != wanted) continue;
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::string();
}

}  // namespace tin
