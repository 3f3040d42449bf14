#pragma once
// What carries the HTTP client's transfers: plain data in (HttpJob), plain
// data out (HttpResult), never an engine object. The client numbers the
// jobs, applies its limits and settings, and posts every result to the main
// loop, so a transport only moves bytes.
//
// A transport is one new file: a class deriving from HttpTransport. The
// default, createDefaultHttpTransport, is defined by the transport library
// the build links (engine/network/curl, libcurl on a worker thread, on the
// desktop; a browser build links one over the page's fetch). A runner may
// also install a factory with HttpClient::setTransportFactory.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tin {

struct HttpJob {
    unsigned long long id = 0;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string userAgent;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    size_t maxBodySize = 0;  // a larger body fails the job
    std::string caFile;      // the certificates https trusts; "" for the system's
};

struct HttpResult {
    unsigned long long id = 0;
    bool succeeded = false;  // transferred, status 2xx, body within the limit
    long code = 0;           // the HTTP status, 0 when none arrived
    std::vector<char> body;
    std::string error;  // why it failed ("HTTP status 404", "body larger than N bytes", ...)
    // The final response's header lines, "Name: value" (a transport that
    // cannot see them leaves this empty).
    std::vector<std::string> headers;
};

class HttpTransport {
public:
    // Called once per job that finishes, on any thread (the client posts it
    // on to the main loop).
    using Done = std::function<void(HttpResult result)>;

    // Destroying a transport drops the jobs in flight (they never finish)
    // and returns without waiting for any time-out.
    virtual ~HttpTransport() = default;
    // Any thread. Starts the job and returns at once. Only http and https
    // may be fetched, with TLS peers verified; a redirect is followed (at
    // most 5) only to the same scheme, host and port.
    virtual void add(HttpJob job) = 0;
};

using HttpTransportFactory = std::function<std::unique_ptr<HttpTransport>(HttpTransport::Done done)>;

// The build's transport: defined once per platform, by the transport library linked in.
std::unique_ptr<HttpTransport> createDefaultHttpTransport(HttpTransport::Done done);

}  // namespace tin
