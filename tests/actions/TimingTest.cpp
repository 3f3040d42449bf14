// Interval actions: progress over time, the end state whatever the frame
// sizes, and the shapes of the curves.
#include <functional>
#include <string>

#include "ActionFixture.h"

namespace tin::test {
namespace {

using TimingTest = ActionFixture;

// Half of the offset (100, -40) is (50, -20), which added to the start (10, 20) gives (60, 0); the
// whole offset gives (110, -20).
TEST_F(TimingTest, MoveIsHalfWayAtHalfTimeAndEndsExactly) {
    node->setPosition(Vec2(10, 20));
    node->runAction(MoveBy::create(0.3f, Vec2(100, -40)));
    step(0.15f);
    expectNear(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(running(), 1u);
    step(0.15f);
    expectNear(node->getPosition(), Vec2(110, -20));
    EXPECT_EQ(running(), 0u);
    // A full second after the end, the node must stay put: a finished action may not add its
    // offset again.
    step(1.0f);
    expectNear(node->getPosition(), Vec2(110, -20));
}

// Whatever the frame size, an action ends where it should and is done at
// its end, not a frame later (3 x 0.1 s must finish a 0.3 s action).
struct EndCase {
    std::string name;
    // A factory, so the action is made in the loop just before it runs, after the node has been
    // reset.
    std::function<FiniteTimeAction*()> make;  // 0.3 s long
    std::function<void(Node*)> check;
};

// The parameter is the number of frames and the length of each in seconds. Their product has to
// reach 0.3 s, and one frame fewer must fall short of it, or the checks around the last step fail.
class FrameSizeTest : public ActionFixture, public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(FrameSizeTest, EveryActionEndsOnTimeWhateverTheFrameSize) {
    const auto [frames, dt] = GetParam();
    // The expected values count on the state the loop sets before each row: position (1, 2), scale
    // 2, opacity 200. MoveBy (30, 60) therefore ends at (31, 62), and ScaleBy 3 at 6. Absolute
    // positions and opacities are compared exactly, relative moves with a tolerance.
    const std::vector<EndCase> cases = {
        {"MoveTo", [] { return MoveTo::create(0.3f, Vec2(-5, 7)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5, 7)); }},
        {"MoveBy", [] { return MoveBy::create(0.3f, Vec2(30, 60)); },
         [](Node* n) { expectNear(n->getPosition(), Vec2(31, 62)); }},
        {"BezierBy",
         [] {
             // The last of the three points is the end, relative to the start: (1, 2) + (40, -10)
             // = (41, -8).
             return BezierBy::create(0.3f, {Vec2(5, 50), Vec2(20, 80), Vec2(40, -10)});
         },
         [](Node* n) { expectNear(n->getPosition(), Vec2(41, -8)); }},
        {"BezierTo",
         [] {
             // The same points taken as absolute, so the start drops out and the end is exactly
             // (40, -10).
             return BezierTo::create(0.3f, {Vec2(5, 50), Vec2(20, 80), Vec2(40, -10)});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(40, -10)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.3f, 2.5f, 0.5f); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.5f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 3.0f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 6.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.3f, 77); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeOut", [] { return FadeOut::create(0.3f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"EaseInOut", [] { return EaseInOut::create(MoveTo::create(0.3f, Vec2(9, 9)), 2.0f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9, 9)); }},
        {"Sequence",
         [] {
             // The parts add up to 0.3 s. When one frame covers both, the second move must still
             // start and finish within that step to reach (11, 12).
             return Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10)));
         },
         [](Node* n) { expectNear(n->getPosition(), Vec2(11, 12)); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One node serves all rows, so what the previous row changed is set back first.
        node->setPosition(Vec2(1, 2));
        node->setScale(2.0f);
        node->setOpacity(200);
        node->runAction(c.make());
        // Stops one frame before the end. With a single frame the loop does nothing, and the check
        // below sees the action before any step.
        for (int i = 0; i + 1 < frames; ++i) step(dt);
        EXPECT_EQ(running(), 1u) << "finished a frame early";
        step(dt);
        EXPECT_EQ(running(), 0u) << "not done at its end";
        c.check(node.get());
    }
}

// Eighteen frames of 1/60 s add up with float rounding, so the sum may miss 0.3 by a hair and the
// action must still finish. The 25 s frame overshoots by far and must stop at the end value, not
// run past it.
INSTANTIATE_TEST_SUITE_P(Frames, FrameSizeTest,
                         ::testing::Values(std::make_tuple(18, 1.0f / 60), std::make_tuple(3, 0.1f),
                                           std::make_tuple(1, 0.3f), std::make_tuple(1, 25.0f)));

TEST_F(TimingTest, BezierFollowsTheCubicThroughItsControlPoints) {
    // The flying decoration's path: 4.5 s to (-500, 250) bending through
    // (-125, 75) and (-350, 100). Half way the cubic is at
    // (p0 + 3 c1 + 3 c2 + p3) / 8.
    node->setPosition(Vec2(280, 0));
    node->runAction(BezierBy::create(4.5f, {Vec2(-125, 75), Vec2(-350, 100), Vec2(-500, 250)}));
    // For x, (3 * -125 + 3 * -350 - 500) / 8 = -240.625; for y, (3 * 75 + 3 * 100 + 250) / 8 =
    // 96.875.
    step(2.25f);
    expectNear(node->getPosition(), Vec2(280 - 240.625f, 96.875f));
    step(2.25f);
    expectNear(node->getPosition(), Vec2(-220, 250));
}

TEST_F(TimingTest, RelativeMovesAddUpWhileAbsoluteOnesOwnThePosition) {
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 50)));
    step(0.5f);
    expectNear(node->getPosition(), Vec2(50, 25));
    node->setPosition(node->getPosition() + Vec2(0, 1000));  // a drag meanwhile
    // The drag left the node at (50, 1025). The second halves of both moves add (50, 25) to that,
    // so the drag is kept.
    step(0.5f);
    expectNear(node->getPosition(), Vec2(100, 1050));

    // Starts from (100, 1050), where the relative moves ended, hence (50, 525) half way.
    node->runAction(MoveTo::create(1.0f, Vec2(0, 0)));
    step(0.5f);
    expectNear(node->getPosition(), Vec2(50, 525));
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(TimingTest, FadeAndScaleStartFromTheNodesStateAtTheirStart) {
    node->setOpacity(0);
    node->setScale(2.0f);
    node->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(0.5f)));
    node->runAction(ScaleBy::create(1.0f, 0.5f));
    // The fade is still waiting behind its delay, while the scale is half way from 2 to 2 * 0.5 =
    // 1.
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    node->setOpacity(100);  // changed before the fade starts: the fade starts there
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    step(0.25f);
    EXPECT_EQ(node->getOpacity(), 178);  // 100 + 155 / 2, rounded
    step(0.25f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST(EaseCurveTest, InOutIsSymmetricMonotonicAndReachesBothEnds) {
    for (float rate : {0.5f, 1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(rate);
        EXPECT_FLOAT_EQ(easeInOut(0.0f, rate), 0.0f);
        EXPECT_FLOAT_EQ(easeInOut(0.5f, rate), 0.5f);
        EXPECT_FLOAT_EQ(easeInOut(1.0f, rate), 1.0f);
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            float t = i / 100.0f;
            // The curve is point-symmetric about (0.5, 0.5): at rate 2, 1/8 at a quarter pairs
            // with 7/8 at three quarters.
            EXPECT_NEAR(easeInOut(t, rate) + easeInOut(1.0f - t, rate), 1.0f, 1e-5f);
            EXPECT_GE(easeInOut(t, rate), previous);
            previous = easeInOut(t, rate);
        }
        // Ease-out is ease-in turned round, so the values at 0.3 and 0.7 add up to 1.
        EXPECT_NEAR(easeIn(0.3f, rate) + easeOut(0.7f, rate), 1.0f, 1e-5f);
    }
}

TEST_F(TimingTest, EasedMoveLagsThenCatchesUp) {
    // The switch knob: 0.2 s ease in-out of rate 2. At a quarter of the time
    // it has covered 0.5 * 0.5^2 = 1/8 of the way; at three quarters 7/8.
    node->runAction(EaseInOut::create(MoveTo::create(0.2f, Vec2(80, 0)), 2.0f));
    step(0.05f);
    EXPECT_NEAR(node->getPosition().x, 10.0f, 1e-3f);
    step(0.05f);
    EXPECT_NEAR(node->getPosition().x, 40.0f, 1e-3f);
    step(0.05f);
    EXPECT_NEAR(node->getPosition().x, 70.0f, 1e-3f);
    step(0.05f);
    EXPECT_EQ(node->getPosition().x, 80.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(TimingTest, InvalidDurationsAreTakenAsZero) {
    node->runAction(MoveTo::create(-1.0f, Vec2(5, 5)));
    // A step of no length is enough to finish: the end state may not depend on time passing.
    step(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(running(), 0u);
}

}  // namespace
}  // namespace tin::test
