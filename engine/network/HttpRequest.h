#pragma once
// One GET request for the HTTP client: the address, a tag the caller uses to
// tell its requests apart, and the function that receives the response on
// the main loop.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace tin {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    // Runs on the main-loop thread with a response that is never null.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create() { return createAndInit<HttpRequest>(); }
    bool init() { return true; }

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getResponseCallback() const { return m_callback; }
    // Extra request header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    // A body limit for this request below the client's (bytes); 0 keeps the client's.
    void setMaxBodySize(size_t bytes) { m_maxBodySize = bytes; }
    size_t getMaxBodySize() const { return m_maxBodySize; }

private:
    std::string m_url;
    std::string m_tag;
    Callback m_callback;
    std::vector<std::string> m_headers;
    size_t m_maxBodySize = 0;
};

}  // namespace tin
