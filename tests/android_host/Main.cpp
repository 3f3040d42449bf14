// The host test's main: the tests, or with --journey a scripted session
// replayed through the Java host (see JourneyReplay.h), or with --exit-run
// the exit test's child (see ExitRun.h).
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ExitRun.h"
#include "JourneyReplay.h"
#include "ShotComparison.h"
#include "engine/base/Ref.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--exit-run") == 0) return hosttest::runGameToItsExit(argv[2]);
    if (argc == 6 && std::strcmp(argv[1], "--journey") == 0)
        return hosttest::replayJourney(argv[2], argv[3], argv[4], argv[5]);
    if (argc >= 4 && std::strcmp(argv[1], "--compare-shots") == 0) {
        std::map<std::string, std::vector<hosttest::ShotExemption>> exemptions;
        for (int i = 4; i < argc; ++i) {
            if (!hosttest::parseExemption(argv[i], &exemptions)) {
                std::fprintf(stderr, "--compare-shots: \"%s\" is not NAME@X0,Y0,X1,Y1\n", argv[i]);
                return 2;
            }
        }
        return hosttest::compareShots(argv[2], argv[3], exemptions);
    }
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
#endif
