/*
 * Decides whether two addresses share an origin by parsing both with libcurl and comparing the
 * parts. Anything that stops the comparison, a missing library included, counts as a different
 * origin.
 */
#include "engine/network/curl/UrlOrigin.h"

#include <strings.h>

#include <memory>

#include "engine/network/curl/CurlApi.h"

namespace tin {

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

// The text belongs to libcurl, so it is copied and then released with curl_free; a part that
// cannot be had becomes "".
std::string part(const CurlApi& curl, CURLU* url, CURLUPart which, unsigned flags) {
    char* text = nullptr;
    if (curl.curl_url_get(url, which, &text, flags) != CURLUE_OK || !text) return "";
    std::string copy = text;
    curl.curl_free(text);
    return copy;
}

// The same parser the transfers use, so the check sees the host libcurl would connect to.
bool readOrigin(const CurlApi& curl, const std::string& address, Origin* origin) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl.curl_url(), curl.curl_url_cleanup);
    if (!url || curl.curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return false;
    origin->scheme = part(curl, url.get(), CURLUPART_SCHEME, 0);
    origin->host = part(curl, url.get(), CURLUPART_HOST, 0);
    // CURLU_DEFAULT_PORT fills in an omitted port, so an https address without one reads "443" and
    // equals one that spells it out.
    origin->port = part(curl, url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return !origin->scheme.empty() && !origin->host.empty();
}

}  // namespace

bool isSameOrigin(const std::string& a, const std::string& b) {
    const CurlApi* curl = curlApi();
    Origin first, second;
    if (!curl || !readOrigin(*curl, a, &first) || !readOrigin(*curl, b, &second)) return false;
    return strcasecmp(first.scheme.c_str(), second.scheme.c_str()) == 0 &&
           strcasecmp(first.host.c_str(), second.host.c_str()) == 0 && first.port == second.port;
}

}  // namespace tin
