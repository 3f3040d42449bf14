/*
 * Checks that a fixed seed makes the random values repeatable, that seed 0 ends this, and that raw
 * 32-bit values map to floats from 0 up to but not including 1.
 */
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

TEST(RandomSeed, UnitFloatsCoverTheHalfOpenRange) {
    EXPECT_EQ(tin::unitFloat(0), 0.0f);
    // As a float, 0xffffffff rounds up to 2^32, so simply dividing by 2^32 would return exactly 1.
    EXPECT_LT(tin::unitFloat(0xffffffffu), 1.0f);
    EXPECT_GT(tin::unitFloat(0xffffffffu), 0.9999f);
    EXPECT_FLOAT_EQ(tin::unitFloat(0x80000000u), 0.5f);
}

}  // namespace
