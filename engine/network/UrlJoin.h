#pragma once
// Addresses built from a base and a path.
#include <string>

namespace tin {

// base + path with exactly one "/" between them ("a/" + "/b" is "a/b").
std::string joinUrl(const std::string& base, const std::string& path);

}  // namespace tin
