// The host test's main: the tests, or with --journey a scripted session
// replayed through the Java host (see JourneyReplay.h).
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "JourneyReplay.h"
#include "ShotComparison.h"
#include "engine/base/Ref.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--journey") == 0)
        return hosttest::replayJourney(argv[2], argv[3], argv[4]);
    if (argc >= 4 && std::strcmp(argv[1], "--compare-shots") == 0) {
        return hosttest::compareShots(argv[2], argv[3], std::set<std::string>(argv + 4, argv + argc));
    }
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
#endif
