// The orbit camera's page turn: a perspective view of a node turning about
// the axis through its anchor.
#include <cmath>

#include "ActionFixture.h"

namespace tin::test {
namespace {

constexpr float kPi = 3.14159265f;

Vec2 project(const Mat4& m, const Vec2& p) {
    return m.transformPoint(p);
}

TEST(OrbitTransformTest, FlatAtZeroEdgeOnAtNinetyDegrees) {
    const Vec2 spine(400, 150);  // anchor middle-right of a 400 x 300 page
    const Vec2 corners[] = {{0, 0}, {0, 300}, {400, 0}, {400, 300}, {123, 45}};
    for (const Vec2& p : corners) {
        expectNear(project(orbitTransform(spine, 0, 0, 700), p), p);
        expectNear(project(orbitTransform(spine, 360, 0, 700), p), p, 2e-3f);
        // Edge-on: every point's x collapses onto the spine.
        EXPECT_NEAR(project(orbitTransform(spine, -90, 0, 700), p).x, spine.x, 1e-3f);
        EXPECT_NEAR(project(orbitTransform(spine, 270, 0, 700), p).x, spine.x, 1e-3f);
    }
}

TEST(OrbitTransformTest, TheLiftedEdgeGrowsAndTheFarEdgeShrinks) {
    // A page 400 wide hinged on its left edge (anchor at x = 0, y = 0 in the
    // middle of its height), turned 60 degrees: its free edge comes toward
    // the eye (z = 400 sin 60) and so looks taller and lies at
    // 400 cos 60 / (1 - z / d) instead of at 400 cos 60.
    const float d = 1000, z = 400 * std::sin(60 * kPi / 180);
    const Mat4 m = orbitTransform(Vec2(0, 0), 60, 0, d);
    const Vec2 top = project(m, Vec2(400, 150));
    EXPECT_NEAR(top.x, 200 / (1 - z / d), 1e-2f);
    EXPECT_NEAR(top.y, 150 / (1 - z / d), 1e-2f);
    EXPECT_GT(top.y, 150.0f);
    // The same turn the other way sends that edge away: smaller, nearer the spine.
    const Vec2 away = project(orbitTransform(Vec2(0, 0), -60, 0, d), Vec2(400, 150));
    EXPECT_NEAR(away.x, 200 / (1 + z / d), 1e-2f);
    EXPECT_LT(away.y, 150.0f);
    // A left page turned by -60 lifts like the right page turned by +60.
    const Vec2 left = project(orbitTransform(Vec2(0, 0), -60, 0, d), Vec2(-400, 150));
    expectNear(left, Vec2(-top.x, top.y), 1e-2f);
    // Points on the hinge do not move.
    expectNear(project(m, Vec2(0, 150)), Vec2(0, 150));
}

TEST(OrbitTransformTest, AngleXTurnsTheHingeToHorizontal) {
    const Mat4 m = orbitTransform(Vec2(0, 0), 90, 90, 1000);
    const Vec2 p = project(m, Vec2(200, 100));
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);  // seen edge-on from above
    EXPECT_GT(p.x, 200.0f);         // its top came toward the eye
}

using OrbitCameraTest = ActionFixture;

TEST_F(OrbitCameraTest, PageTurnFoldsAwayAndTheNextHalfUnfolds) {
    // The left page (anchor middle-right, on the spine at the node's
    // position) folds away in 0.6 s; the new right page then unfolds from
    // edge-on in 0.2 s.
    node->setContentSize(Size(400, 300));
    node->setAnchorPoint(Vec2(1, 0.5f));
    node->setPosition(Vec2(480, 320));
    const Vec2 spine(400, 150);
    const float d = OrbitCamera::eyeDistance() * 1.3f;
    // Where a point of the page lands in the parent under a turn.
    auto landed = [&](const Mat4& turn, const Vec2& p) {
        return project(turn, p) - spine + node->getPosition();
    };
    auto drawn = [&](const Vec2& p) { return project(node->getNodeToParentTransform(), p); };

    node->runAction(OrbitCamera::create(0.6f, 0.3f, 0, 0, -90, 0, 0));
    step(0.3f);
    ASSERT_TRUE(node->hasAdditionalTransform());
    const Mat4 half = orbitTransform(spine, -45, 0, d);
    const Vec2 corner = drawn(Vec2(0, 300));
    expectNear(corner, landed(half, Vec2(0, 300)), 1e-2f);
    EXPECT_GT(corner.y, 320 + 150.0f);  // the free edge looks taller: it came toward the eye
    expectNear(drawn(Vec2(400, 0)), Vec2(480, 170), 1e-2f);  // the spine stays
    step(0.3f);
    EXPECT_EQ(running(), 0u);
    EXPECT_NEAR(drawn(Vec2(0, 300)).x, 480.0f, 1e-2f);  // edge-on: drawn on the spine
    EXPECT_NEAR(drawn(Vec2(0, 0)).x, 480.0f, 1e-2f);

    node->runAction(OrbitCamera::create(0.2f, 0.3f, 0, 270, 90, 0, 0));
    step(0.1f);
    EXPECT_LT(drawn(Vec2(0, 300)).x, 480.0f - 100);  // unfolding
    step(0.1f);
    for (const Vec2& p : {Vec2(0, 0), Vec2(400, 300), Vec2(17, 230)})
        expectNear(drawn(p), p - spine + node->getPosition(), 2e-2f);  // flat again
}

TEST_F(OrbitCameraTest, ReverseTurnsBack) {
    auto* turn = OrbitCamera::create(0.5f, 0.3f, 0.2f, 10, 80, 0, 30);
    node->setContentSize(Size(100, 100));
    node->runAction(Sequence::create(turn, turn->reverse()));
    step(0.5f);
    step(0.5f);
    Mat4 m = node->getNodeToParentTransform();
    expectNear(
        m.transformPoint(Vec2(100, 100)),
        orbitTransform(Vec2(0, 0), 10, 0, OrbitCamera::eyeDistance() * 1.3f).transformPoint(Vec2(100, 100)));
}

}  // namespace
}  // namespace tin::test
