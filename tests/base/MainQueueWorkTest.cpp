#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/MainQueue.h"

namespace {

using tin::MainQueue;

// A stepped runner waits for the workers' results before each frame: the
// wait ends exactly when every started piece of work has posted (or been
// dropped), with the result already in the queue.
TEST(MainQueueWork, WaitEndsWhenEveryStartedPieceHasPostedOrWasDropped) {
    MainQueue* queue = MainQueue::getInstance();
    queue->drain();
    EXPECT_TRUE(queue->waitForWork(0.01));

    std::atomic<int> ran{0};
    queue->workStarted();
    queue->workStarted();
    queue->workStarted();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        queue->postResult([&] { ++ran; });
        queue->postResult([&] { ++ran; });
    });
    EXPECT_FALSE(queue->waitForWork(0.001));  // nothing has posted yet
    worker.join();
    EXPECT_FALSE(queue->waitForWork(0.01));  // one piece is still out
    queue->workDropped(1);
    EXPECT_TRUE(queue->waitForWork(5.0));
    EXPECT_EQ(queue->pending(), 2u);
    queue->drain();
    EXPECT_EQ(ran.load(), 2);
    // Dropping more than is out does not wrap the count.
    queue->workDropped(3);
    EXPECT_TRUE(queue->waitForWork(0.01));
}

}  // namespace
