#pragma once
// Whether two addresses are of one origin: the same scheme, host and port
// (a port left out is the scheme's own). The HTTP client follows a redirect
// only within the origin it was sent to.
#include <string>

namespace tin {

// False when either address cannot be read.
bool isSameOrigin(const std::string& a, const std::string& b);

}  // namespace tin
