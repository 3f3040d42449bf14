/*
 * Checks the maths types and the variant Value on small cases with known answers. The maths tests
 * compare a transform with its inverse, a projection with its corners and a colour with its round
 * trip, while the Value tests cover conversion and copying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace {

TEST(MathTest, MatrixInverseUndoesTransform) {
    tin::Mat4 m =
        tin::Mat4::translation(10, -4, 0) * tin::Mat4::rotationZ(0.7f) * tin::Mat4::scaling(2, 3, 1);
    tin::Vec2 p(5, 7);
    tin::Vec2 back = m.getInversed().transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);
    // A zero scale on x flattens the plane onto a line, so no inverse exists and the call must
    // report that.
    tin::Mat4 singular = tin::Mat4::scaling(0, 1, 1);
    tin::Mat4 out;
    EXPECT_FALSE(singular.inverse(&out));
}

TEST(MathTest, OrthographicMapsCornersToClipSpace) {
    tin::Mat4 ortho = tin::Mat4::orthographic(0, 960, 0, 640, -1024, 1024);
    tin::Vec2 a = ortho.transformPoint(tin::Vec2(0, 0));
    tin::Vec2 b = ortho.transformPoint(tin::Vec2(960, 640));
    EXPECT_FLOAT_EQ(a.x, -1);
    EXPECT_FLOAT_EQ(a.y, -1);
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(b.y, 1);
}

TEST(MathTest, ColourConversionsRoundTrip) {
    // With alpha 0, a conversion that multiplied the channels by alpha would lose the colour.
    tin::Color4B c(12, 200, 255, 0);
    EXPECT_EQ(tin::Color4B(tin::Color4F(c)), c);
    EXPECT_FLOAT_EQ(tin::Color4F(c).g, 200 / 255.0f);
}

TEST(ValueTest, ConversionsAndDeepCopies) {
    tin::ValueMap map;
    map["n"] = tin::Value("12");
    map["list"] = tin::Value(tin::ValueVector{tin::Value(1), tin::Value(true)});
    tin::Value v(map);
    tin::Value copy = v;
    // Changing the copy must leave the original's "12" alone, nested containers included.
    copy.asValueMap()["n"] = tin::Value(3);
    EXPECT_EQ(v.asValueMap().at("n").asInt(), 12);
    EXPECT_EQ(copy.asValueMap().at("n").asInt(), 3);
    EXPECT_EQ(v.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(tin::Value(2.5).asString(), "2.5");
    EXPECT_TRUE(tin::Value("true").asBool());
    EXPECT_TRUE(tin::Value().asValueMap().empty());
}

TEST(ValueTest, RealsBeyondTheIntegerRangeSaturate) {
    // A plain cast of a real outside the integer range is undefined in C++, so the limits are
    // expected instead. -7.9 is cut towards zero, not floored to -8.
    EXPECT_EQ(tin::Value(1e300).asInt64(), std::numeric_limits<long long>::max());
    EXPECT_EQ(tin::Value(-1e300).asInt64(), std::numeric_limits<long long>::min());
    EXPECT_EQ(tin::Value(std::nan("")).asInt64(), 0);
    EXPECT_EQ(tin::Value(-7.9).asInt64(), -7);
}

}  // namespace
