// Any two strings (split at the first NUL byte) as the address a request
// went to and the Location a server redirected it to: nothing may crash;
// the same-origin test the HTTP client applies before following a redirect
// is symmetric, holds for an address and itself once that parses, and never
// holds between addresses of different schemes.
#include <strings.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/network/curl/UrlOrigin.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The scheme of a plainly written address ("http" of "http://host/"), ""
// for anything else (the URL parser reads odder forms its own way).
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return std::string();
    for (size_t i = 0; i < colon; ++i) {
        if (!std::isalpha(static_cast<unsigned char>(url[i]))) return std::string();
    }
    return url.substr(0, colon);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string from = input.substr(0, nul);
    const std::string location = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const bool same = tin::isSameOrigin(from, location);
    check(same == tin::isSameOrigin(location, from));
    if (same) {
        check(tin::isSameOrigin(from, from));
        const std::string a = schemeOf(from);
        const std::string b = schemeOf(location);
        if (!a.empty() && !b.empty()) check(strcasecmp(a.c_str(), b.c_str()) == 0);
    }
    return 0;
}
