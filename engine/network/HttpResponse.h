#pragma once
// What the HTTP client hands back for one request, on the main loop.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"

namespace tin {

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, bool succeeded, long code, std::vector<char> body, std::string error)
        : m_request(request),
          m_succeeded(succeeded),
          m_code(code),
          m_body(std::move(body)),
          m_error(std::move(error)) {}

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    // True only when the transfer completed within the limits and the
    // server answered with a 2xx status.
    bool isSucceed() const { return m_succeeded; }
    // The HTTP status, 0 when no answer arrived.
    long getResponseCode() const { return m_code; }
    // The body as received (for a failed transfer, whatever arrived before
    // the failure, never more than the client's body limit).
    const std::vector<char>& getResponseData() const { return m_body; }
    std::string getResponseDataString() const { return std::string(m_body.begin(), m_body.end()); }
    // Why the request failed ("" on success).
    const std::string& getErrorBuffer() const { return m_error; }
    // The value of the response header `name` (any case), "" when absent or
    // when the transport does not report headers.
    std::string getHeader(const std::string& name) const;
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }

private:
    RefPtr<HttpRequest> m_request;
    bool m_succeeded;
    long m_code;
    std::vector<char> m_body;
    std::string m_error;
    std::vector<std::string> m_headers;
};

}  // namespace tin
