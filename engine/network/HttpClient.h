#pragma once
// Asynchronous HTTP GET. Transfers run on the client's HttpTransport (the
// build's default, libcurl on a worker thread on the desktop, or the one
// the runner installed), several in flight at once; each completion is
// posted to the MainQueue and its callback runs on the main-loop thread.
//
// Every transfer is bounded: a connect time-out, a total time-out and a
// body size limit (a larger body is a failure, not a memory blow-up). At most
// kMaxTransfers run at once; requests sent beyond that wait, in the order
// they were sent, for a transfer to finish. TLS
// certificates and host names are verified for https. Only http and https
// are accepted. A redirect is followed (at most 5) only when it keeps the
// scheme, host and port of the request; any other is a failure.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace tin {

class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 10.0;   // seconds
    static constexpr double kDefaultTotalTimeout = 30.0;     // seconds
    static constexpr size_t kDefaultMaxBodySize = 4u << 20;  // bytes
    static constexpr size_t kMaxTransfers = 4;
    static constexpr const char* kDefaultUserAgent = "Tintaro";

    // The game's client, created on first use; destroyInstance() (or
    // process exit) stops it.
    static HttpClient* getInstance();
    static void destroyInstance();

    // Transfers on the installed transport factory's transport, else the build's default.
    HttpClient();
    // Transfers on the transport `factory` makes.
    explicit HttpClient(const HttpTransportFactory& factory);
    // Destroys the transport (the transfers in flight are aborted without
    // waiting for any time-out); completions not yet delivered are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The transport of clients created afterwards (the game's included);
    // an empty factory goes back to the build's default. Start-up only.
    static void setTransportFactory(HttpTransportFactory factory);

    // Main-loop thread. Starts the transfer and returns at once; the
    // request is retained until its callback has run.
    void send(HttpRequest* request);

    // Limits for requests sent afterwards. Seconds; values <= 0 restore the default.
    void setConnectTimeout(double seconds);
    double getConnectTimeout() const { return m_connectTimeout; }
    void setTotalTimeout(double seconds);
    double getTotalTimeout() const { return m_totalTimeout; }
    // Bytes; 0 restores the default.
    void setMaxBodySize(size_t bytes);
    size_t getMaxBodySize() const { return m_maxBodySize; }
    // The User-Agent of requests sent afterwards; "" restores the default.
    void setUserAgent(const std::string& userAgent);
    const std::string& getUserAgent() const { return m_userAgent; }

    // The certificates https trusts, a PEM file ("" for the system's own;
    // a device without a system store names its bundle here).
    void setCaFile(const std::string& path) { m_caFile = path; }
    const std::string& getCaFile() const { return m_caFile; }

    // Requests sent whose callback has not run yet.
    size_t getPendingCount() const;
    // Of those, the ones whose transfer has started (at most kMaxTransfers).
    size_t getTransferCount() const;

private:
    struct Core;

    double m_connectTimeout = kDefaultConnectTimeout;
    double m_totalTimeout = kDefaultTotalTimeout;
    size_t m_maxBodySize = kDefaultMaxBodySize;
    std::string m_caFile;
    std::string m_userAgent = kDefaultUserAgent;
    unsigned long long m_nextId = 1;
    // The main-loop side: the requests in flight. Posted completions hold it
    // weakly and drop themselves once the client is gone.
    std::shared_ptr<Core> m_core;
    std::unique_ptr<HttpTransport> m_transport;
};

}  // namespace tin
