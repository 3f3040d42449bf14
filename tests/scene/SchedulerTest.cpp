// Scheduler order, timers and pausing, driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"

using tin::Scheduler;

namespace {

// Drives a local Scheduler with fixed steps of 1/60 s and records which callbacks run, in what
// order and on which frame. Per-frame updates and keyed timers are registered against a target,
// then update() is called once per simulated frame. The targets are plain ints whose addresses
// serve as identities; their values are never read. With no clock involved, each delay turns into
// an exact number of frames.
constexpr float kFrame = 1.0f / 60.0f;

void runFrames(Scheduler& s, int n) {
    for (int i = 0; i < n; ++i) s.update(kFrame);
}

TEST(Scheduler, UpdatesRunByPriorityThenTimers) {
    Scheduler s;
    std::vector<std::string> calls;
    int a, b, c, d;
    // Registered first and still expected last: timers come after all per-frame updates, while
    // equal priorities keep the order of registration.
    s.schedule([&](float) { calls.push_back("timer"); }, &d, 0.0f, false, "t");
    s.scheduleUpdate(&a, 5, false, [&](float) { calls.push_back("p5"); });
    s.scheduleUpdate(&b, -3, false, [&](float) { calls.push_back("p-3"); });
    s.scheduleUpdate(&c, 5, false, [&](float) { calls.push_back("p5-later"); });
    s.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"p-3", "p5", "p5-later", "timer"}));
}

TEST(Scheduler, OnceTimerFiresExactlyOnceAfterItsDelay) {
    Scheduler s;
    int target;
    int fired = 0;
    float reported = 0;
    s.scheduleOnce([&](float dt) { ++fired, reported = dt; }, &target, 0.25f, "once");
    runFrames(s, 14);  // 0.233 s
    EXPECT_EQ(fired, 0);
    runFrames(s, 1);  // 0.25 s
    EXPECT_EQ(fired, 1);
    // The callback receives the time since scheduling, 0.25 s, not the 1/60 s of the last frame.
    EXPECT_NEAR(reported, 0.25f, 1e-4);
    runFrames(s, 60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s.isScheduled("once", &target));
}

TEST(Scheduler, IntervalRepeatAndDelay) {
    Scheduler s;
    int target;
    std::vector<int> frames;
    int frame = 0;
    // First after 0.5 s, then every 0.25 s, 3 times in all.
    s.schedule([&](float) { frames.push_back(frame); }, &target, 0.25f, 2, 0.5f, false, "r");
    // The callback captures frame by reference, so it records the frame it fires on: 0.5 s is
    // frame 30, then one every 15 frames. Going on to 120 would expose a fourth firing at 75.
    for (frame = 1; frame <= 120; ++frame) s.update(kFrame);
    EXPECT_EQ(frames, (std::vector<int>{30, 45, 60}));
}

TEST(Scheduler, PausedTargetNeitherRunsNorCountsTime) {
    Scheduler s;
    int target;
    int updates = 0, fired = 0;
    s.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    s.scheduleOnce([&](float) { ++fired; }, &target, 0.1f, "t");
    runFrames(s, 3);
    // Stops both the update and the timer of this target. The timer keeps the 3 frames it has
    // counted, so it needs 3 more after resuming.
    s.pauseTarget(&target);
    runFrames(s, 60);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(fired, 0);
    s.resumeTarget(&target);
    runFrames(s, 2);
    EXPECT_EQ(fired, 0);  // 5 frames of time so far, the timer needs 6
    runFrames(s, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(updates, 6);
}

TEST(Scheduler, ScheduledWhileUpdatingStartsNextFrameAndUnscheduledStopsAtOnce) {
    Scheduler s;
    int a, b, c;
    std::vector<std::string> calls;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        calls.push_back("a");
        // With priority -10, c would sort ahead of a, but it was added during the pass and so
        // waits for the next one, where it does run first. The check keeps it from being added
        // again on later frames.
        if (!s.isUpdateScheduled(&c)) s.scheduleUpdate(&c, -10, false, [&](float) { calls.push_back("c"); });
        // b was due later in this same pass and must be skipped although the pass has begun.
        s.unscheduleUpdate(&b);
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b"); });
    s.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    s.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a"}));
}

TEST(Scheduler, TimerThatCancelsItselfOrReschedulesItsKey) {
    Scheduler s;
    int target;
    int fired = 0;
    s.schedule(
        [&](float) {
            ++fired;
            // Removes the timer from inside its own callback. An interval of 0 fires on every
            // update, so without this fired would reach 5.
            s.unschedule("t", &target);
        },
        &target, 0.0f, false, "t");
    runFrames(s, 5);
    EXPECT_EQ(fired, 1);

    int second = 0;
    // A named std::function, so that the lambda can schedule itself again through the reference;
    // it has to outlive the frames run below.
    std::function<void(float)> again = [&](float) {
        ++second;
        // Reuses the key of the timer that is firing right now. Finishing the old timer must not
        // remove the new one, or second would stop at 1.
        if (second < 3) s.scheduleOnce(again, &target, 0.0f, "again");
    };
    s.scheduleOnce(again, &target, 0.0f, "again");
    runFrames(s, 10);
    EXPECT_EQ(second, 3);
}

TEST(Scheduler, UnscheduleAllKeepsSystemUpdates) {
    Scheduler s;
    int sys, game;
    int sysCalls = 0, gameCalls = 0;
    // This priority is what exempts the update from unscheduleAll; the one at priority 0 is
    // dropped.
    s.scheduleUpdate(&sys, Scheduler::PRIORITY_SYSTEM, false, [&](float) { ++sysCalls; });
    s.scheduleUpdate(&game, 0, false, [&](float) { ++gameCalls; });
    s.unscheduleAll();
    runFrames(s, 2);
    EXPECT_EQ(sysCalls, 2);
    EXPECT_EQ(gameCalls, 0);
}

}  // namespace
