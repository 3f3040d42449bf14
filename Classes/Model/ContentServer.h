#pragma once
// The content server's base address: one setting of the game, read in one
// place (the pack manager's server check). The URL joining is the engine's
// (engine/network/UrlJoin.h).
#include <string>

namespace tin {

// Used when neither the launch option nor the environment names a server.
extern const char* const kDefaultContentServer;

// The runner's --content-server URL; "" clears it.
void setContentServerBaseUrl(const std::string& url);
// In order: the value given to setContentServerBaseUrl, the environment
// variable TINTARO_CONTENT_SERVER, kDefaultContentServer.
std::string getContentServerBaseUrl();

}  // namespace tin
