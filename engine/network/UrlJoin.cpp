/*
 * Joins two strings by looking only at the slashes where they meet.
 */
#include "engine/network/UrlJoin.h"

namespace tin {

std::string joinUrl(const std::string& base, const std::string& path) {
    bool baseSlash = !base.empty() && base.back() == '/';
    bool pathSlash = !path.empty() && path.front() == '/';
    if (baseSlash && pathSlash) return base + path.substr(1);
    // An empty side adds no slash: "" and "b" give "b".
    if (!baseSlash && !pathSlash && !base.empty() && !path.empty()) return base + "/" + path;
    return base + path;
}

}  // namespace tin
