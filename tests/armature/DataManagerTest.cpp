// Registering animation data, in the foreground and on the loader thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

namespace tin::test {
namespace {

const std::string kData = std::string(TIN_TEST_DATA_DIR) + "/armature/";

// The manager is one object for the whole process, so whatever a test registers would be seen by
// the next one. The fixture waits for loads, removes the files and takes its log sink away after
// each test.
class DataManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Loads must have ended before the files are removed, or one could still complete in the
        // middle of a later test.
        drainUntil([&] { return manager->getPendingCount() == 0; });
        for (const char* file : {"Puppet.ExportJson", "Pair.ExportJson"})
            manager->removeArmatureFileInfo(kData + file);
        // The sink installed by captureLog() holds `this`, which is about to be destroyed.
        setLogSink(nullptr);
    }
    // Runs the main loop's queue until `done` (at most five seconds).
    template <typename Done>
    bool drainUntil(Done done) {
        // `done` is asked before the first drain, so a condition that already holds runs nothing
        // from the queue. The short sleep gives the loader thread time, and the drain then runs
        // the completions on this thread. False means the time ran out.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            MainQueue::getInstance()->drain();
        }
        return true;
    }
    void captureLog() {
        setLogSink([this](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    // Looks for part of a line, so the tests do not depend on the paths in the messages.
    bool logged(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    std::vector<std::string> lines;
};

TEST_F(DataManagerTest, SynchronousRegistrationAndRemoval) {
    EXPECT_EQ(manager->getArmatureData("PairA"), nullptr);
    ASSERT_TRUE(manager->addArmatureFileInfo(kData + "Pair.ExportJson"));
    EXPECT_TRUE(manager->isFileRegistered(kData + "Pair.ExportJson"));
    auto a = manager->getArmatureData("PairA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->movements[0].name, "idle");
    EXPECT_NE(manager->getArmatureData("PairB"), nullptr);
    EXPECT_TRUE(manager->addArmatureFileInfo(kData + "Pair.ExportJson"));  // again: nothing re-read
    // The same object as before, not an equal copy: registering twice does not replace data that
    // is in use.
    EXPECT_EQ(manager->getArmatureData("PairA"), a);

    manager->removeArmatureFileInfo(kData + "Pair.ExportJson");
    EXPECT_EQ(manager->getArmatureData("PairA"), nullptr);
    EXPECT_FALSE(manager->isFileRegistered(kData + "Pair.ExportJson"));
    EXPECT_EQ(a->name, "PairA");  // data already handed out stays valid
}

// Two ways to fail: a file that cannot be read, and one that can be read but is not JSON. The log
// text tells which of them happened, as both calls just return false.
TEST_F(DataManagerTest, MissingAndBadFilesRegisterNothingAndSayWhy) {
    captureLog();
    EXPECT_FALSE(manager->addArmatureFileInfo(kData + "Nowhere.ExportJson"));
    EXPECT_TRUE(logged("cannot read animation data"));
    EXPECT_FALSE(manager->addArmatureFileInfo(std::string(TIN_TEST_DATA_DIR) + "/particles/broken.plist"));
    EXPECT_TRUE(logged("rejected: JSON"));
    EXPECT_FALSE(manager->isFileRegistered(std::string(TIN_TEST_DATA_DIR) + "/particles/broken.plist"));
}

TEST_F(DataManagerTest, AsynchronousRegistrationCompletesOnTheMainLoop) {
    std::vector<bool> results;
    // The lambdas write to `results` without a lock because completions run inside drain(), on the
    // test's own thread.
    manager->addArmatureFileInfoAsync(kData + "Puppet.ExportJson", [&](bool ok) { results.push_back(ok); });
    manager->addArmatureFileInfoAsync(kData + "Puppet.ExportJson", [&](bool ok) { results.push_back(ok); });
    manager->addArmatureFileInfoAsync(kData + "Nowhere.ExportJson", [&](bool ok) { results.push_back(ok); });
    // Nothing completes until the main loop drains its queue, however long
    // the loader takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager->getArmatureData("Puppet"), nullptr);
    EXPECT_EQ(manager->getPendingCount(), 2u);  // the same file is read once
    ASSERT_TRUE(drainUntil([&] { return results.size() == 3; }));
    // Both requests for the puppet get their own callback although they share one load, and a
    // failed load calls back too, with false.
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
    EXPECT_NE(manager->getArmatureData("Puppet"), nullptr);

    // Already registered: completes at the next drain, not inside the call.
    bool again = false;
    manager->addArmatureFileInfoAsync(kData + "Puppet.ExportJson", [&](bool ok) { again = ok; });
    EXPECT_FALSE(again);
    MainQueue::getInstance()->drain();
    EXPECT_TRUE(again);
}

// The removal comes before any drain, so it wins even when the loader has already read the file:
// data is registered only when the main loop takes the result.
TEST_F(DataManagerTest, RemovedWhileLoadingIsNotRegistered) {
    captureLog();
    // `result` starts as true so that the false below can only come from the callback.
    bool result = true, called = false;
    manager->addArmatureFileInfoAsync(kData + "Pair.ExportJson", [&](bool ok) {
        result = ok;
        called = true;
    });
    manager->removeArmatureFileInfo(kData + "Pair.ExportJson");
    ASSERT_TRUE(drainUntil([&] { return called; }));
    EXPECT_FALSE(result);
    EXPECT_EQ(manager->getArmatureData("PairA"), nullptr);
    EXPECT_TRUE(logged("removed before it finished loading"));
}

// Fifty requests for two files, mixed with drains and removals, so loads are joined, cut off and
// started again in an order that depends on the loader's speed.
TEST_F(DataManagerTest, ManyLoadsAtOnce) {
    // Loader thread and main loop under load (run under ThreadSanitizer too).
    int done = 0;
    for (int i = 0; i < 50; ++i) {
        const char* file = i % 2 ? "Puppet.ExportJson" : "Pair.ExportJson";
        manager->addArmatureFileInfoAsync(kData + file, [&](bool ok) { done += ok; });
        // Hits at i = 9, 19, 29, 39 and 49, all odd, so it is the puppet file that is removed each
        // time, right after a request for it.
        if (i % 10 == 9) manager->removeArmatureFileInfo(kData + file);
        MainQueue::getInstance()->drain();
    }
    // Waits on the pending count, not on a number of callbacks, because how many succeed varies
    // from run to run.
    ASSERT_TRUE(drainUntil([&] { return manager->getPendingCount() == 0; }));
    // `done` grows only by successful loads. Their exact number depends on which loads a removal
    // caught, so only "some" can be asked for.
    EXPECT_GT(done, 0);
}

}  // namespace
}  // namespace tin::test
