// A loader thread lowers its own priority, never the main thread's.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engine/base/ThreadPriority.h"

namespace {

// Linux keeps a nice value for each thread, so the thread's id is passed rather than the
// process's.
int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

TEST(ThreadPriorityTest, OnlyTheCallingThreadRunsLower) {
    const int mainBefore = niceOfThisThread();
    int workerBefore = 0, workerAfter = 0;
    std::thread worker([&] {
        workerBefore = niceOfThisThread();
        tin::lowerCurrentThreadPriority();
        workerAfter = niceOfThisThread();
    });
    worker.join();
    EXPECT_EQ(workerBefore, mainBefore);
    // 19 is the weakest nice value, so the step of 10 is capped: 0 becomes 10, but 12 becomes 19.
    EXPECT_EQ(workerAfter, std::min(19, workerBefore + 10));
    EXPECT_EQ(niceOfThisThread(), mainBefore);
}

}  // namespace
