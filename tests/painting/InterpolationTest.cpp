#include <gtest/gtest.h>

#include <cmath>

#include "Model/v2.0/Scribble.h"

namespace {

std::vector<float> distances(const std::vector<Scribble::BrushPoint>& points, const tin::Vec2& from) {
    std::vector<float> d;
    for (const Scribble::BrushPoint& p : points) d.push_back(p.pos.distance(from));
    return d;
}

void expectDistances(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "stamp " << i;
}

}  // namespace

TEST(Interpolation, FixedStepsFallOnWholeUnitsAndNeverReachTheEnd) {
    Scribble painter(nullptr);
    const tin::Vec2 from(3, 4);
    struct Case {
        tin::Vec2 to;
        float step;
        std::vector<float> want;
    } cases[] = {
        {{13, 4}, 4.0f, {0, 4, 8}},
        {{3, 14}, 2.5f, {0, 2, 4, 6, 8}},  // the counter advances by the truncated step
        {{6, 8}, 5.0f, {0}},               // length 5: only the start
        {{3.5f, 4}, 1.0f, {}},             // shorter than one unit
        {{3, 4}, 4.0f, {}},                // coinciding ends
        {{7, 4}, 0.0f, {0, 1, 2, 3}},      // a spacing below one unit advances by one
        {{7, 4}, -3.0f, {0, 1, 2, 3}},
        {{7, 4}, NAN, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << " step " << c.step);
        expectDistances(distances(painter.interpolate(from, c.to, c.step), from), c.want);
    }
}

TEST(Interpolation, VariableStepsSpreadTowardTheMiddleAndCloseUpTowardTheEnd) {
    Scribble painter(nullptr);
    const tin::Vec2 from(0, 0);
    // Length 30, steps 2..4.5: 2.25, 2.5, ... up to the middle, then shrinking.
    const std::vector<float> got = distances(painter.interpolate(from, tin::Vec2(30, 0), 2.0f, 4.5f), from);
    std::vector<float> want;
    float t = 0, s = 2.0f;
    while (t < 15) {
        s = std::min(s + 0.25f, 4.5f);
        want.push_back(t);
        t += s;
    }
    while (t < 30) {
        s = std::max(s - 0.25f, 2.0f);
        want.push_back(t);
        t += s;
    }
    expectDistances(got, want);
    ASSERT_GE(got.size(), 4u);
    EXPECT_NEAR(got[1], 2.25f, 1e-4);
    EXPECT_NEAR(got[2], 4.75f, 1e-4);
    EXPECT_NEAR(got[3], 7.5f, 1e-4);
    // Any non-zero length stamps at least its start; coinciding ends nothing.
    EXPECT_EQ(painter.interpolate(from, tin::Vec2(0.2f, 0), 2.0f, 4.5f).size(), 1u);
    EXPECT_TRUE(painter.interpolate(from, from, 2.0f, 4.5f).empty());
}

TEST(Interpolation, DegenerateStepsAndHugeSegmentsStillEnd) {
    Scribble painter(nullptr);
    const tin::Vec2 from(0, 0), to(10, 0);
    // A step min of zero or less is one unit; a step max that never advances follows it.
    EXPECT_EQ(painter.interpolate(from, to, 0.0f, 0.0f).size(), 10u);
    EXPECT_EQ(painter.interpolate(from, to, -2.0f, -1.0f).size(), 10u);
    EXPECT_FALSE(painter.interpolate(from, to, 0.0f, 4.5f).empty());
    EXPECT_EQ(painter.interpolate(from, to, NAN, NAN).size(), 10u);
    // A segment reaching far off any canvas is cut short rather than hang.
    const tin::Vec2 far(1e12f, 0);
    EXPECT_EQ(painter.interpolate(from, far, 1.0f).size(),
              static_cast<size_t>(Scribble::kMaxStampsPerSegment));
    EXPECT_EQ(painter.interpolate(from, far, 1.0f, 1.0f).size(),
              static_cast<size_t>(Scribble::kMaxStampsPerSegment));
    EXPECT_TRUE(painter.interpolate(from, tin::Vec2(INFINITY, 0), 1.0f).empty());
}
