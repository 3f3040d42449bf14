// The switching rules of the character's armatures, with repeatable random
// sources: a seeded generator for the rules that hold for any draw, a
// script of draws for the cases that need particular ones.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "Widget/ArmaturePicker.h"

namespace {

// The colouring scene's set: three ordinary armatures, then the voice ones
// (another idle pose, talking, suggesting).
constexpr int kSceneSet = 6;
constexpr int kSceneVoiceStart = 3;

ArmaturePicker seededPicker(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return ArmaturePicker(
        [engine](int low, int high) { return std::uniform_int_distribution<int>(low, high)(*engine); },
        [engine] { return static_cast<long>((*engine)() & 0x7fffffff); });
}

// Hands out the scripted values in order; running out fails the test.
struct Script {
    std::deque<int> between;
    std::deque<long> numbers;
    ArmaturePicker picker() {
        return ArmaturePicker(
            [this](int low, int high) {
                if (between.empty()) {
                    ADD_FAILURE() << "an unscripted draw between " << low << " and " << high;
                    return low;
                }
                int value = between.front();
                between.pop_front();
                EXPECT_TRUE(value >= low && value <= high) << value << " outside " << low << ".." << high;
                return value;
            },
            [this] {
                if (numbers.empty()) {
                    ADD_FAILURE() << "an unscripted random number";
                    return 0L;
                }
                long value = numbers.front();
                numbers.pop_front();
                return value;
            });
    }
};

TEST(ArmaturePickerTest, FourOrdinaryPicksThenAVoicePick) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        ArmaturePicker picker = seededPicker(seed);
        picker.setVoiceStart(kSceneVoiceStart);
        int previous = -1;
        for (int i = 0; i < 4; ++i) {
            int shown = picker.pick(kSceneSet);
            ASSERT_GE(shown, 0) << "seed " << seed;
            ASSERT_LE(shown, 2) << "seed " << seed;
            ASSERT_NE(shown, previous) << "seed " << seed << " switch " << i;
            previous = shown;
        }
        int voice = picker.pick(kSceneSet);
        EXPECT_GE(voice, 3) << "seed " << seed;
        EXPECT_LE(voice, 5) << "seed " << seed;
        EXPECT_EQ(picker.getOrdinaryCount(), 0);
        EXPECT_GE(picker.getOrdinaryRun(), 1);
        EXPECT_LE(picker.getOrdinaryRun(), 3);
    }
}

TEST(ArmaturePickerTest, LaterRunsAreOneToThreeOrdinaryPicks) {
    ArmaturePicker picker = seededPicker(7);
    picker.setVoiceStart(kSceneVoiceStart);
    int run = 0;
    int voicePicks = 0;
    for (int i = 0; i < 2000; ++i) {
        int shown = picker.pick(kSceneSet);
        if (shown >= kSceneVoiceStart) {
            if (voicePicks++ > 0) {
                EXPECT_GE(run, 1);
                EXPECT_LE(run, 3);
            }
            run = 0;
        } else {
            ++run;
        }
    }
    EXPECT_GT(voicePicks, 400);
}

TEST(ArmaturePickerTest, KeepTalkingShowsTheTalkerAndLeavesTheCountersAlone) {
    ArmaturePicker picker = seededPicker(3);
    picker.setVoiceStart(kSceneVoiceStart);
    picker.pick(kSceneSet);
    picker.pick(kSceneSet);
    const int current = picker.getCurrent();
    picker.setKeepTalking(true);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(picker.pick(kSceneSet), ArmaturePicker::kTalkIndex);
    EXPECT_EQ(picker.getOrdinaryCount(), 2);
    EXPECT_EQ(picker.getCurrent(), current);
    EXPECT_EQ(picker.getOrdinaryRun(), ArmaturePicker::kFirstOrdinaryRun);
    picker.setKeepTalking(false);
    int next = picker.pick(kSceneSet);
    EXPECT_NE(next, current);
    EXPECT_LE(next, 2);
}

TEST(ArmaturePickerTest, WithoutVoiceArmaturesNoneShowsTwiceInARow) {
    ArmaturePicker picker = seededPicker(11);
    int previous = -1;
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 1000; ++i) {
        int shown = picker.pick(3);
        ASSERT_NE(shown, previous);
        ASSERT_GE(shown, 0);
        ASSERT_LE(shown, 2);
        ++seen[shown];
        previous = shown;
    }
    for (int count : seen) EXPECT_GT(count, 200);
}

TEST(ArmaturePickerTest, EveryThirdSuggestionShowsTheTalkerInstead) {
    Script script;
    // Four ordinary picks, then runs of one between voice picks; every voice
    // pick draws the suggesting armature (5).
    script.between = {0, 1, 0, 2,  // ordinary
                      1, 5,        // run of 1, then 5 (first time)
                      1,           // ordinary
                      1, 5,        // run of 1, then 5 (second time)
                      0,           // ordinary
                      1, 5,        // run of 1, then 5 (third time: the talker)
                      2,           // ordinary
                      1, 5};       // 5 (fourth time: shown again)
    script.numbers = {0, 99, 69, 70};
    ArmaturePicker picker = script.picker();
    picker.setVoiceStart(kSceneVoiceStart);
    std::vector<int> shown;
    for (int i = 0; i < 11; ++i) shown.push_back(picker.pick(kSceneSet));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 2, 5, 1, 5, 0, 4, 2, 5}));
    EXPECT_EQ(picker.getVoiceCurrent(), 5);
    EXPECT_EQ(picker.getRationedCount(), 1);
    EXPECT_TRUE(script.between.empty());
    EXPECT_TRUE(script.numbers.empty());
}

TEST(ArmaturePickerTest, SeventyInAHundredVoicePicksLeaveOutTheFirstVoiceArmature) {
    struct Case {
        long number;
        int low;  // the lowest index the voice pick may draw
    };
    for (const Case& c : {Case{0, 4}, Case{69, 4}, Case{169, 4}, Case{70, 3}, Case{99, 3}, Case{100, 4}}) {
        int lowAsked = -1;
        int round = 0;
        ArmaturePicker picker(
            [&](int low, int high) {
                if (round++ < 4) return low + round % 2;  // ordinary picks
                if (high == 3) return 1;                  // the next run
                lowAsked = low;
                return high;
            },
            [&] { return c.number; });
        picker.setVoiceStart(kSceneVoiceStart);
        for (int i = 0; i < 5; ++i) picker.pick(kSceneSet);
        EXPECT_EQ(lowAsked, c.low) << "lrand48 gave " << c.number;
    }
}

TEST(ArmaturePickerTest, SetsTheRulesCannotServeKeepTheCurrentArmature) {
    {
        Script script;
        ArmaturePicker picker = script.picker();
        EXPECT_EQ(picker.pick(0), ArmaturePicker::kKeepCurrent);
        picker.setKeepTalking(true);
        EXPECT_EQ(picker.pick(4), ArmaturePicker::kKeepCurrent);
    }
    {
        // One armature: shown, then kept without drawing again.
        Script script;
        script.between = {0};
        ArmaturePicker picker = script.picker();
        EXPECT_EQ(picker.pick(1), 0);
        EXPECT_EQ(picker.pick(1), 0);
        EXPECT_EQ(picker.pick(1), 0);
    }
    {
        // Voice start 1 of two: the one ordinary armature repeats, the voice
        // pick takes the only voice armature even when the 70 % rule would
        // leave it out.
        Script script;
        script.between = {0, 1, 1};
        script.numbers = {0};
        ArmaturePicker picker = script.picker();
        picker.setVoiceStart(1);
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i) shown.push_back(picker.pick(2));
        EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1}));
    }
    {
        // A voice start past the end of the set: ordinary picks stay in the
        // set, voice picks have nothing to show.
        Script script;
        script.between = {0, 1, 0, 1, 2};
        script.numbers = {99};
        ArmaturePicker picker = script.picker();
        picker.setVoiceStart(5);
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i) shown.push_back(picker.pick(2));
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1, ArmaturePicker::kKeepCurrent}));
    }
}

}  // namespace
