// Shared main for every test program: runs the tests, then drains the
// autorelease pool so that leak checkers see a clean exit.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
