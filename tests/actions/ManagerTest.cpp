// The action manager: tags, pausing, and actions or nodes that go away while
// the manager is stepping them.
#include <vector>

#include "ActionFixture.h"
#include "engine/base/Log.h"

namespace tin::test {
namespace {

using ManagerTest = ActionFixture;

TEST_F(ManagerTest, TagsFindAndStopActions) {
    Action* a = node->runAction(DelayTime::create(1));
    a->setTag(7);
    Action* b = node->runAction(DelayTime::create(1));
    b->setTag(7);
    node->runAction(DelayTime::create(1))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // Two actions share tag 7. Finding and stopping by tag both take the one added first, so one
    // stop removes a and leaves b.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(running(), 2u);
    manager()->removeAllActionsByTag(8, node.get());
    EXPECT_EQ(running(), 1u);
    node->stopAction(b);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ManagerTest, ActionsRetainedWhileRunningAndReleasedAfter) {
    RefPtr<Action> move = MoveBy::create(0.1f, Vec2(1, 0));
    // Drops the pool's reference, so the counts below show just this test's own reference and,
    // while the action runs, one more.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(move->getReferenceCount(), 1u);
    node->runAction(move.get());
    EXPECT_EQ(move->getReferenceCount(), 2u);
    step(0.2f);
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(move->getTarget(), nullptr);
    node->runAction(move.get());  // a finished action may run again
    EXPECT_EQ(running(), 1u);
}

TEST_F(ManagerTest, ARunningActionIsNotAddedTwice) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    Action* move = node->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->runAction(move);
    // The sink writes to the local vector, so it must be taken out before the test returns.
    setLogSink(nullptr);
    EXPECT_EQ(running(), 1u);
    step(0.5f);
    // Half of the 1 s move; were the action stepped twice per frame, it would already be at 10.
    expectNear(node->getPosition(), Vec2(5, 0));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("already running"), std::string::npos);
}

TEST_F(ManagerTest, PausedNodesStandStillAndResumeWhereTheyWere) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    step(0.25f);
    node->pause();
    step(10.0f);
    // The 10 s spent paused do not count: the move stays at a quarter and goes on from there after
    // resume().
    expectNear(node->getPosition(), Vec2(25, 0));
    node->resume();
    step(0.25f);
    expectNear(node->getPosition(), Vec2(50, 0));
}

TEST_F(ManagerTest, ANodeNotInTheRunningSceneWaitsUntilItEnters) {
    RefPtr<Node> offstage = Node::create();
    offstage->runAction(MoveBy::create(1, Vec2(100, 0)));
    step(0.5f);
    EXPECT_EQ(offstage->getPosition(), Vec2(0, 0));
    root->addChild(offstage.get());
    step(0.5f);
    // The half second before entering is not made up for: only the second one moves the node, to
    // 50.
    expectNear(offstage->getPosition(), Vec2(50, 0));
}

TEST_F(ManagerTest, ACallbackCanStopItsOwnSequence) {
    int after = 0;
    Action* sequence = nullptr;
    // The callback captures sequence by reference because runAction returns the pointer only after
    // the lambda is made. It is set by the time step() runs the callback.
    sequence = node->runAction(Sequence::create(CallFunc::create([&] { node->stopAction(sequence); }),
                                                MoveBy::create(1, Vec2(100, 0)),
                                                CallFunc::create([&] { ++after; })));
    // One frame long enough for the whole move, so only the stop keeps the rest of the sequence
    // from running.
    step(5.0f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(after, 0);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ManagerTest, ACallbackCanStopEverythingAndStartSomethingNew) {
    int ticks = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] {
                                                   ++ticks;
                                                   node->stopAllActions();
                                                   node->runAction(MoveBy::create(1, Vec2(0, 100)));
                                               }))));
    node->runAction(MoveBy::create(1, Vec2(0, -100)));  // stopped before its first step
    step(3.0f);  // one frame: the repeat's first pass stops all; the new move waits a frame
    EXPECT_EQ(ticks, 1);
    // x is 1 because the repeat's move finished before its callback ran. y is still 0, so neither
    // the stopped move nor the new one has been stepped.
    expectNear(node->getPosition(), Vec2(1, 0));
    EXPECT_EQ(running(), 1u);
    step(0.5f);
    expectNear(node->getPosition(), Vec2(1, 50));
}

TEST_F(ManagerTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    int after = 0;
    Node* child = Node::create();
    root->addChild(child);
    child->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), RemoveSelf::create(),
                                      CallFunc::create([&] { ++after; })));
    // A second, endless action on the same node checks that removal ends the node's other actions
    // too, not just the sequence that asked for it.
    child->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    AutoreleasePool::getInstance()->clear();  // the parent is now the only owner
    // The fixture's own node and the child.
    EXPECT_EQ(root->getChildrenCount(), 2u);
    step(1.0f);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(after, 0);
    // The child is gone by now, so its pointer must not be dereferenced here.
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(child), 0u);
    step(1.0f);  // the freed node's entry is gone (ASan would see a use here)
}

TEST_F(ManagerTest, RemovingANodeWithRunningActionsStopsThem) {
    Node* child = Node::create();
    root->addChild(child);
    int calls = 0;
    child->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    child->runAction(MoveBy::create(5, Vec2(100, 0)));
    step(0.15f);
    EXPECT_EQ(calls, 1);
    // Emptying the pool first leaves the parent as the last owner, so removeChild destroys the
    // node while two actions are still running on it.
    AutoreleasePool::getInstance()->clear();
    root->removeChild(child, true);  // clean-up, and the last owner lets go
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(child), 0u);
    step(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ManagerTest, ADestroyedNodeTakesItsActionsAlong) {
    // Dropped without clean-up (never added anywhere, the pool lets it go).
    const size_t before = manager()->getNumberOfRunningActions();
    Node* loose = Node::create();
    loose->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    EXPECT_EQ(manager()->getNumberOfRunningActions(), before + 1);
    // This frees the node only because its running action does not keep it alive; if the manager
    // held a reference, the count would stay one higher.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), before);
    step(1.0f);
}

TEST_F(ManagerTest, ACallbackThatDropsTheLastReferenceToItsNode) {
    // The node's only owner lets go from inside the node's own action; it
    // lives until its actions have returned.
    RefPtr<Node> owner = Node::create();
    root->addChild(owner.get());
    Node* raw = owner.get();
    bool reached = false;
    raw->runAction(Sequence::create(CallFunc::create([&] {
                                        root->removeChild(raw, true);
                                        owner.reset();
                                    }),
                                    CallFunc::create([&] { reached = true; })));
    // Takes away the pool's reference, leaving root and owner as the holders that the callback
    // then drops one after the other.
    AutoreleasePool::getInstance()->clear();
    step(0.1f);
    // The second call would have run in the same frame had the sequence gone on after the removal.
    EXPECT_FALSE(reached);
    // Only the fixture's node is left under root.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace tin::test
