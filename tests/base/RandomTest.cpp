#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

std::vector<uint32_t> draw(int n) {
    std::vector<uint32_t> values;
    for (int i = 0; i < n; ++i) values.push_back(tin::randomSeedValue());
    return values;
}

// Scripted sessions on two runners must make the same choices; the game
// otherwise gets the device's randomness.
TEST(RandomSeed, AFixedSequenceRepeatsFromItsStartAndZeroGoesBackToTheDevice) {
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
    std::vector<uint32_t> first = draw(64);
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
    EXPECT_EQ(draw(64), first);
    EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), first.size());
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed + 1);
    EXPECT_NE(draw(64), first);

    tin::useFixedRandomSequence(0);
    std::vector<uint32_t> device = draw(64);
    EXPECT_NE(device, first);
    // Truly random draws may repeat, so a few duplicates among the 64 are allowed.
    EXPECT_GT(std::set<uint32_t>(device.begin(), device.end()).size(), 60u);
}

// A stream's values follow only its own draws: two runs that draw a
// different number of shared values between them still get the same ones.
TEST(RandomSeed, AStreamOfItsOwnIgnoresTheOtherDraws) {
    constexpr uint32_t kStream = 7, kOther = 8;
    std::vector<uint32_t> runs[2];
    for (int run = 0; run < 2; ++run) {
        tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
        for (int i = 0; i < 5; ++i) {
            draw(run == 0 ? 1 : 3 + i);  // the shared sequence, drawn unevenly
            tin::randomSeedValueFor(kOther);
            runs[run].push_back(tin::randomSeedValueFor(kStream));
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(std::set<uint32_t>(runs[0].begin(), runs[0].end()).size(), runs[0].size());
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
    EXPECT_NE(tin::randomSeedValueFor(kOther), runs[0][0]) << "streams differ";
    tin::useFixedRandomSequence(0);
    EXPECT_NE(tin::randomSeedValueFor(kStream), tin::randomSeedValueFor(kStream)) << "the device otherwise";
}

TEST(RandomSeed, UnitFloatsCoverTheHalfOpenRange) {
    EXPECT_EQ(tin::unitFloat(0), 0.0f);
    // As a float, 0xffffffff rounds up to 2^32, so simply dividing by 2^32 would return exactly 1.
    EXPECT_LT(tin::unitFloat(0xffffffffu), 1.0f);
    EXPECT_GT(tin::unitFloat(0xffffffffu), 0.9999f);
    EXPECT_FLOAT_EQ(tin::unitFloat(0x80000000u), 0.5f);
}

}  // namespace
