/*
 * Each test gets a fresh root that has already entered and one child, node, to run actions on.
 * Time passes only when a test calls step(), which updates the manager directly. TearDown takes
 * the tree apart before it drops the references and empties the autorelease pool.
 */
#pragma once
// A running node on the engine's action manager, stepped by hand.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/Actions.h"

namespace tin::test {

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = Node::create();
        root->onEnter();
        node = Node::create();
        root->addChild(node.get());
    }
    void TearDown() override {
        root->removeAllChildren();
        root->onExit();
        root->cleanup();
        node.reset();
        root.reset();
        AutoreleasePool::getInstance()->clear();
    }

    ActionManager* manager() const { return node->getActionManager(); }
    // `count` frames of `dt` seconds.
    void step(float dt, int count = 1) {
        // Each pass is one whole frame: step(0.5f, 20) makes 20 updates, while step(10.0f) makes
        // one long one.
        for (int i = 0; i < count; ++i) manager()->update(dt);
    }
    size_t running() const { return node->getNumberOfRunningActions(); }

    RefPtr<Node> root;
    RefPtr<Node> node;
};

inline void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace tin::test
