// Sequences, spawns, repeats and reversal, with small and big frames.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

namespace tin::test {
namespace {

using CompositeTest = ActionFixture;

TEST_F(CompositeTest, SequenceRunsItsActionsInTurn) {
    node->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(100, 0)), MoveBy::create(0.2f, Vec2(0, 50))));
    step(0.15f);
    expectNear(node->getPosition(), Vec2(50, 0));
    step(0.25f);  // 0.4 s: the first move done, the second half way
    expectNear(node->getPosition(), Vec2(100, 25));
    step(0.1f);
    expectNear(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, OneBigFrameFinishesEveryStepAndFiresEachCallOnce) {
    // A frame much longer than the sequence (a stall): every move completes,
    // every call fires exactly once and in order, and later frames add none.
    std::vector<std::string> calls;
    // Each call records the position it sees, so "a@10" shows that the first move had reached its
    // end before the call ran, even within a single frame. The zero-length delay must neither
    // stall the sequence nor swallow "c".
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2(10, 0)),
         CallFunc::create([&] { calls.push_back("a@" + std::to_string(int(node->getPositionX()))); }),
         Show::create(), MoveBy::create(0.1f, Vec2(0, 10)),
         CallFunc::create([&] { calls.push_back("b@" + std::to_string(int(node->getPositionY()))); }),
         DelayTime::create(0.0f), CallFunc::create([&] { calls.push_back("c"); })}));
    step(100.0f);
    step(100.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@10", "b@10", "c"}));
    expectNear(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, FrameThatOvershootsCarriesTheRemainderIntoTheNextAction) {
    int fired = 0;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++fired; }),
                                     MoveBy::create(0.4f, Vec2(0, 40))));
    step(0.3f);  // 0.1 s of the first move, then 0.2 s of the second
    EXPECT_EQ(fired, 1);
    expectNear(node->getPosition(), Vec2(10, 20));
    // Now 0.3 s of the second move's 0.4 s have passed, so y is 40 * 3/4 = 30.
    step(0.1f);
    EXPECT_EQ(fired, 1);
    expectNear(node->getPosition(), Vec2(10, 30));
}

TEST_F(CompositeTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestAction) {
    node->setOpacity(0);
    node->runAction(
        Spawn::create(MoveTo::create(1.6f, Vec2(160, 0)), ScaleTo::create(0.8f, 3.0f), FadeIn::create(0.4f)));
    // At 0.4 s the move is a quarter done (160 / 4 = 40), the scale is half way from 1 to 3, and
    // the fade has just ended.
    step(0.4f);
    expectNear(node->getPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    step(0.8f);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    // At 1.2 s only the move is unfinished, and the spawn still counts as one running action.
    EXPECT_EQ(running(), 1u);
    step(0.4f);
    EXPECT_EQ(node->getPosition(), Vec2(160, 0));
    EXPECT_EQ(running(), 0u);
}

TEST_F(CompositeTest, RepeatStopsAfterItsCountWhateverTheFrames) {
    // The three frame lengths cover passes spread over many frames, frames that end right on a
    // pass boundary (0.25 s), and one frame longer than all three passes (0.75 s).
    for (float dt : {1.0f / 60, 0.25f, 10.0f}) {
        SCOPED_TRACE(dt);
        node->setPosition(Vec2::ZERO);
        int fired = 0;
        node->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++fired; })), 3));
        // The limit of 200 frames keeps the test from hanging if the repeat never ends; at 1/60 s
        // it needs about 45.
        for (int i = 0; i < 200 && running() > 0; ++i) step(dt);
        EXPECT_EQ(fired, 3);
        expectNear(node->getPosition(), Vec2(30, 0));
        step(1.0f);
        EXPECT_EQ(fired, 3);
    }
}

TEST_F(CompositeTest, RepeatMidwayIsInItsRightPass) {
    int fired = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++fired; })), 4));
    step(1.25f);  // two passes and half of the third
    // 1.25 / 0.5 is 2.5 passes: two calls have fired, and x is 10 + 10 + 5 = 25.
    EXPECT_EQ(fired, 2);
    expectNear(node->getPosition(), Vec2(25, 0));
}

TEST_F(CompositeTest, RepeatForeverKeepsGoingAndComesBackOnEveryCycle) {
    // The drifting cloud: 6 + 4 + 7 + 3 = 20 s per cycle, back at the start.
    node->setPosition(Vec2(100, 300));
    auto* drift =
        RepeatForever::create(Sequence::create({MoveBy::create(6, Vec2(275, -15)), DelayTime::create(4),
                                                MoveBy::create(7, Vec2(-275, 15)), DelayTime::create(3)}));
    node->runAction(drift);
    step(0.5f, 20);  // 10 s: the first move done, waiting
    expectNear(node->getPosition(), Vec2(375, 285));
    step(0.5f, 20);
    expectNear(node->getPosition(), Vec2(100, 300));
    // 3600 frames make 60 s. The tolerance is wider because rounding errors add up over so many
    // small steps.
    step(1.0f / 60, 60 * 60);  // three more cycles at 60 frames a second
    expectNear(node->getPosition(), Vec2(100, 300), 0.05f);
    // 35 s is one 20 s cycle plus 15 s; taking off the first move and the wait (6 + 4) leaves 5 s.
    // So 2/7 of the way back remains, which puts x near 178.6.
    step(35.0f);  // a stall of 1 3/4 cycles: 5 s into the 7 s way back
    expectNear(node->getPosition(), Vec2(100 + 275.0f * 2 / 7, 300 - 15.0f * 2 / 7), 0.05f);
    // 20 + 60 + 35 = 115 s in all, or 5.75 cycles, of which five are complete.
    EXPECT_EQ(drift->getCompletedPasses(), 5u);
    EXPECT_EQ(running(), 1u);
}

TEST_F(CompositeTest, RepeatForeverOfAnInstantBodyRunsOncePerFrame) {
    int fired = 0;
    // This body takes no time, so a frame's time can never be used up by repeating it. One pass
    // per frame is the rule that keeps update() from looping forever.
    node->runAction(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { ++fired; }), DelayTime::create(0))));
    step(1.0f, 5);
    EXPECT_EQ(fired, 5);
}

// Running an action and then its reverse puts the node back as it was.
struct ReverseCase {
    std::string name;
    // Builds a new action on each call, so a case creates its action only when its turn comes.
    std::function<FiniteTimeAction*()> make;
};

TEST_F(CompositeTest, ReverseUndoes) {
    const std::vector<ReverseCase> cases = {
        {"MoveBy", [] { return MoveBy::create(0.3f, Vec2(0, -85)); }},
        {"BezierBy",
         [] {
             return BezierBy::create(0.5f, {Vec2(115, 6), Vec2(322, 8), Vec2(460, 20)});
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.4f, 2.0f, 0.25f); }},
        {"Sequence",
         [] {
             return Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), DelayTime::create(0.1f),
                                     ScaleBy::create(0.2f, 4.0f));
         }},
        {"Spawn",
         [] { return Spawn::create(MoveBy::create(0.3f, Vec2(7, 7)), ScaleBy::create(0.3f, 0.5f)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(3, -4)), 5); }},
        {"EaseInOut", [] { return EaseInOut::create(MoveBy::create(0.2f, Vec2(0, -158.1f)), 2.0f); }},
        {"EaseIn", [] { return EaseIn::create(ScaleBy::create(0.2f, 3.0f), 2.0f); }},
    };
    for (const ReverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start is neither the origin nor scale 1, so a reverse that went back to those
        // defaults instead of the node's own state would fail.
        node->setPosition(Vec2(50, 60));
        node->setScale(1.5f);
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* back = forward->reverse();
        // An assert, not an expect, since the next line dereferences back.
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), forward->getDuration());
        node->runAction(Sequence::create(forward, back));
        // Stops half way through the forward part to see that something moved; otherwise an action
        // that does nothing would pass as undone. A case may change only position or only scale,
        // so the check fails only when both are unchanged.
        step(forward->getDuration() / 2);
        EXPECT_FALSE(node->getPosition() == Vec2(50, 60) && node->getScaleX() == 1.5f) << "did not change";
        // Two more seconds, enough for the longest cases, which take 0.5 s each way.
        step(1.0f / 60, 120);
        expectNear(node->getPosition(), Vec2(50, 60));
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4f);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(CompositeTest, ReverseOfShowFadeAndCallIsTheirCounterpart) {
    int calls = 0;
    node->setOpacity(255);
    node->runAction(Sequence::create(Hide::create()->reverse(), FadeOut::create(0.1f)->reverse(),
                                     CallFunc::create([&] { ++calls; })->reverse()));
    // Set after runAction but before the first step, so only the reversed actions can make the
    // node visible and opaque again.
    node->setVisible(false);
    node->setOpacity(0);
    step(1.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(calls, 1);
    // MoveTo holds a target but no starting point to go back to, so it has no reverse. One such
    // part, here FadeTo, leaves the whole sequence without one.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), FadeTo::create(1, 3))->reverse(), nullptr);
}

TEST_F(CompositeTest, CloneRunsIndependentlyFromTheStart) {
    auto* move = Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 10)));
    node->runAction(move);
    step(0.3f);
    RefPtr<Node> other = Node::create();
    root->addChild(other.get());
    // The original is 0.3 s in, half way through its second move, when it is cloned. After 0.1 s
    // more it ends at (10, 10), while the clone is only half way through its own first move, at
    // (5, 0).
    other->runAction(move->clone());
    step(0.1f);
    expectNear(node->getPosition(), Vec2(10, 10));
    expectNear(other->getPosition(), Vec2(5, 0));
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeTest, PlaceShowHideActAtTheirMoment) {
    // The flying decoration jumps back to its start at the end of each cycle.
    node->setPosition(Vec2(280, 0));
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1, Vec2(-500, 250)), Hide::create(), DelayTime::create(1),
                          Place::create(Vec2(280, 0)), Show::create()})));
    step(1.5f);
    // At 1.5 s the move has ended at 280 - 500 = -220 and the node is hidden, half way through the
    // delay.
    EXPECT_FALSE(node->isVisible());
    expectNear(node->getPosition(), Vec2(-220, 250));
    // At 2 s the delay ends, and the instant Place and Show act in that same frame.
    step(0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(280, 0));
    step(0.5f);
    // The next pass moves on from the placed position: half of (-500, 250) added to (280, 0) gives
    // (30, 125).
    expectNear(node->getPosition(), Vec2(30, 125));
}

TEST(CompositeCreateTest, EmptyOrNullPartsGiveNoAction) {
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // A single null part is enough to refuse the whole spawn.
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseInOut::create(nullptr, 2), nullptr);
    // This is a plain TEST without the fixture's TearDown, so it empties the pool itself.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace tin::test
