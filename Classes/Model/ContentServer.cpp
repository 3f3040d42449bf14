/*
 * Picks the base address from three sources in turn; the mutex guards the override, which is
 * copied out while the lock is held.
 */
#include "ContentServer.h"

#include <cstdlib>
#include <mutex>

namespace tin {

const char* const kDefaultContentServer = "https://content.tintaro.example/packs/";

namespace {
std::mutex s_mutex;
std::string s_override;
}  // namespace

void setContentServerBaseUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_override = url;
}

std::string getContentServerBaseUrl() {
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (!s_override.empty()) return s_override;
    }
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TINTARO_CONTENT_SERVER"); env && *env) return env;
    return kDefaultContentServer;
}

}  // namespace tin
