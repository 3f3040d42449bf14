#pragma once
// The content server's base address: one setting, read in one place.
#include <string>

namespace tin {

// Used when neither the launch option nor the environment names a server.
extern const char* const kDefaultContentServer;

// The runner's --content-server URL; "" clears it.
void setContentServerBaseUrl(const std::string& url);
// In order: the value given to setContentServerBaseUrl, the environment
// variable TINTARO_CONTENT_SERVER, kDefaultContentServer.
std::string getContentServerBaseUrl();
// base + path with exactly one "/" between them ("a/" + "/b" is "a/b").
std::string joinUrl(const std::string& base, const std::string& path);

}  // namespace tin
