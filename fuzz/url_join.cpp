// Any two strings (split at the first NUL byte) as a content server's base
// address and a path below it: nothing may crash, and the address begins
// with the base whole and ends with the path, one "/" between them when
// neither had it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/network/UrlJoin.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string base = input.substr(0, nul);
    const std::string path = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const std::string joined = tin::joinUrl(base, path);
    check(joined.compare(0, base.size(), base) == 0);
    const bool baseSlash = !base.empty() && base.back() == '/';
    const bool pathSlash = !path.empty() && path.front() == '/';
    check(endsWith(joined, baseSlash && pathSlash ? path.substr(1) : path));
    check(joined.size() <= base.size() + path.size() + 1);
    if (!base.empty() && !path.empty()) {
        // Exactly one slash was put or kept at the seam.
        const size_t seam = base.size() - (baseSlash ? 1 : 0);
        check(joined[seam] == '/');
        check(joined.size() == seam + 1 + path.size() - (pathSlash ? 1 : 0));
    }
    return 0;
}
