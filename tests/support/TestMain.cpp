// Shared main for every test program: runs the tests, then drains the
// autorelease pool so that leak checkers see a clean exit.
#include <gtest/gtest.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    // As the game's own shut-down does: a test that launched the game may
    // leave the HTTP worker still loading libcurl, whose TLS library would
    // otherwise be torn down at exit under it.
    tin::HttpClient::destroyInstance();
    // The animation data loader is never destroyed (a destructor at exit
    // could wait on a thread a Java VM holds): its thread is stopped here, or
    // it could still be reading files while the statics it reads go away.
    tin::ArmatureDataManager::getInstance()->stopLoader();
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
