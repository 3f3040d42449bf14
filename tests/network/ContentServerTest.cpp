/*
 * Checks which base address wins as the launch option and the environment variable are set and
 * cleared, and how joinUrl treats the slash where base and path meet.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "Model/ContentServer.h"
#include "engine/network/UrlJoin.h"

namespace {

TEST(ContentServerTest, TheLaunchOptionWinsThenTheEnvironmentThenTheDefault) {
    ::unsetenv("TINTARO_CONTENT_SERVER");
    // An empty option counts as none, so with the variable unset too the default shows through.
    tin::setContentServerBaseUrl("");
    EXPECT_EQ(tin::getContentServerBaseUrl(), tin::kDefaultContentServer);
    ::setenv("TINTARO_CONTENT_SERVER", "http://127.0.0.1:8000/env/", 1);
    EXPECT_EQ(tin::getContentServerBaseUrl(), "http://127.0.0.1:8000/env/");
    // The variable is still set here, which is what proves that the option goes first.
    tin::setContentServerBaseUrl("http://127.0.0.1:9000/option");
    EXPECT_EQ(tin::getContentServerBaseUrl(), "http://127.0.0.1:9000/option");
    tin::setContentServerBaseUrl("");
    ::unsetenv("TINTARO_CONTENT_SERVER");
}

TEST(ContentServerTest, JoinUrlPutsOneSlashBetween) {
    struct Case {
        const char* base;
        const char* path;
        const char* joined;
    };
    const Case cases[] = {
        {"http://h/packs/", "/tintaro_coralwisp/live/x", "http://h/packs/tintaro_coralwisp/live/x"},
        {"http://h/packs", "/tintaro_coralwisp/live/x", "http://h/packs/tintaro_coralwisp/live/x"},
        {"http://h/packs/", "x", "http://h/packs/x"},
        {"http://h/packs", "x", "http://h/packs/x"},
        {"http://h/", "", "http://h/"},
        {"", "/x", "/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tin::joinUrl(c.base, c.path), c.joined) << c.base << " + " << c.path;
}

}  // namespace
