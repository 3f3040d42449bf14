// The node tree: order, lookup, lifecycle callbacks, colours, and the
// Director's end-of-frame scene replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/Scheduler.h"

using namespace tin;

namespace {

// Checks how a tree of nodes behaves as it is built, entered, stepped and taken apart. Probe nodes
// write their lifecycle callbacks into the fixture's log, and the tests compare that log with the
// exact order expected. Timers and scene changes are driven through the Director, where each
// stepped frame lasts 1/60 s. Tests that care about later events clear the log once their setup
// has entered the scene.
class NodeTree : public SceneTest {
protected:
    // Outlives TearDown, which exits the scenes the probes are in.
    std::vector<std::string> log;
};

// Reads the child list as it stands; the tests call this straight after a change, so the list must
// already be sorted without a frame in between.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

// Keeps no reference to the node, so callers pass it to addChild at once.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// Equal z orders keep the order of arrival: a and c both have 1, and a came first.
TEST_F(NodeTree, ChildrenSortedByZOrderThenArrival) {
    RefPtr<Node> parent(Node::create());
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->getChildByName("a")->setLocalZOrder(1);  // re-ordering counts as a new arrival
    EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"b", "d", "c", "a"}));
    // The new z order of 2 is above the 1 of a and c, so b goes from first to last.
    parent->reorderChild(parent->getChildByName("b"), 2);
    EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"d", "c", "a", "b"}));
}

TEST_F(NodeTree, LookupByNameIsDirectChildrenOnlyAndExact) {
    RefPtr<Node> parent(Node::create());
    // The trailing space is part of the name, which shows that lookup does not trim.
    Node* back = named("back-1 ");
    parent->addChild(back);
    back->addChild(named("deep"));
    back->setTag(7);
    EXPECT_EQ(parent->getChildByName("back-1 "), back);
    EXPECT_EQ(parent->getChildByName("back-1"), nullptr);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), back);
}

// Logs its lifecycle callbacks. Where each override calls its base decides the order in the log,
// because the base call is what reaches the children.
class Probe : public Node {
public:
    // m_log is still null while createAndInit runs, so no callback may log before this returns.
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        Probe* p = createAndInit<Probe>();
        p->m_log = log;
        p->setName(name);
        return p;
    }
    // Base first, so the children's entries come before this node's own.
    void onEnter() override {
        Node::onEnter();
        m_log->push_back(getName() + ":enter");
    }
    void onEnterTransitionFinished() override {
        Node::onEnterTransitionFinished();
        m_log->push_back(getName() + ":shown");
    }
    // Logged before the base call, so a parent's exit comes before its children's.
    void onExit() override {
        m_log->push_back(getName() + ":exit");
        Node::onExit();
    }
    void cleanup() override {
        m_log->push_back(getName() + ":cleanup");
        Node::cleanup();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

// The scene is already running, so addChild delivers both enter and shown at once. On removal the
// exits of the whole subtree finish before the first cleanup, so a node being cleaned up has
// already left the scene.
TEST_F(NodeTree, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Probe* p = Probe::create(&log, "p");
    p->addChild(Probe::create(&log, "kid"));
    EXPECT_FALSE(p->isRunning());
    scene->addChild(p);
    EXPECT_TRUE(p->isRunning());
    p->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"kid:enter", "p:enter", "kid:shown", "p:shown", "p:exit",
                                             "kid:exit", "p:cleanup", "kid:cleanup"}));
}

TEST_F(NodeTree, SceneReplacementHappensAtTheEndOfTheFrame) {
    Scene* first = runScene();
    first->addChild(Probe::create(&log, "old"));
    Scene* second = Scene::create();
    second->addChild(Probe::create(&log, "new"));
    // Drops the entries written when "old" entered the running scene; "new" has logged nothing, as
    // its scene is not running yet.
    log.clear();

    // Replacing from inside an update of the old scene: the old scene still
    // finishes this frame (its later timers run, it is drawn).
    int oldTicks = 0;
    first->schedule([&](float) { director()->replaceScene(second); }, "swap");
    // Scheduled after "swap", so it runs later in the same frame. An immediate replacement would
    // clean up this timer first and leave oldTicks at 0.
    first->schedule([&](float) { ++oldTicks; }, "tick");
    director()->mainLoop();
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"old:exit", "old:cleanup", "new:enter", "new:shown"}));
    director()->mainLoop();
    EXPECT_EQ(oldTicks, 1);  // cleaned up: its timers are gone
}

TEST_F(NodeTree, TimersOfANodeRunOnlyWhileItIsInTheRunningScene) {
    Scene* scene = runScene();
    RefPtr<Node> node(Node::create());
    int ticks = 0;
    // Accepted while the node is outside the scene, but held back; the frames that pass meanwhile
    // are not made up later.
    node->schedule([&](float) { ++ticks; }, "t");
    director()->stepFrames(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node.get());
    director()->stepFrames(3);
    EXPECT_EQ(ticks, 3);
    // Without cleanup the timer survives and is only paused, so adding the node again resumes it:
    // 3 ticks before, 2 after, 5 in all.
    node->removeFromParentAndCleanup(false);
    director()->stepFrames(3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(node.get());
    director()->stepFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(NodeTree, EndStopsTheLoop) {
    Scene* scene = runScene();
    scene->addChild(Probe::create(&log, "p"));
    log.clear();
    director()->end();
    // The checks come after one more pass of the loop, by which time the scene must have been
    // exited and cleaned up.
    director()->mainLoop();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"p:exit", "p:cleanup"}));
}

TEST_F(NodeTree, StoppedAnimationSkipsFramesAndMainQueueWaits) {
    Scene* scene = runScene();
    int ticks = 0, posted = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    director()->stopAnimation();
    // Functions posted to the main thread wait along with the timers and run in the first frame
    // after the restart.
    director()->getScheduler()->performFunctionInMainThread([&] { ++posted; });
    director()->stepFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 0);
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(posted, 1);
    // Just one frame counts; had the five skipped ones counted too, this would be 0.1 s.
    EXPECT_NEAR(director()->getTotalTime(), 1.0 / 60, 1e-6);
}

TEST_F(NodeTree, CascadingColourAndOpacity) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascading by default
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    child->setOpacity(128);
    // The opacities multiply on a scale of 255: 128 * 128 / 255 is about 64. The child's own
    // setting stays at 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    Node* late = Node::create();
    parent->addChild(late);  // joins an already cascading parent
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    // The 128 the child now shows is its own opacity, no longer scaled by the parent's.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

}  // namespace
