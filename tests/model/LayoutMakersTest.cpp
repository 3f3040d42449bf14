// The relative-layout parameter makers place a widget at the parent's
// edges and corners with their margins; the after-visit hook runs every
// frame for as long as its node lives.
#include <gtest/gtest.h>

#include "Model/TNUtils.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

using namespace tin;
using namespace tin::ui;

namespace {

TEST(LayoutMakers, PlaceTheWidgetAgainstTheEdgesWithMargins) {
    // Parent 400 x 300; child 40 x 20 with its anchor in the middle (20, 10).
    struct Case {
        const char* name;
        RelativeLayoutParameter* parameter;
        Vec2 position;
    };
    const Case cases[] = {
        {"top", quickLayoutTop(7), {200, 300 - 7 - 10}},
        {"bottom", quickLayoutBottom(7), {200, 7 + 10}},
        {"left", quickLayoutLeft(9), {9 + 20, 150}},
        {"right", quickLayoutRight(9), {400 - 9 - 20, 150}},
        {"topLeft", quickLayoutTopLeft(7, 9), {9 + 20, 300 - 7 - 10}},
        {"topRight", quickLayoutTopRight(7, 9), {400 - 9 - 20, 300 - 7 - 10}},
        {"bottomLeft", quickLayoutBottomLeft(7, 9), {9 + 20, 7 + 10}},
        {"bottomRight", quickLayoutBottomRight(7, 9), {400 - 9 - 20, 7 + 10}},
        {"center", quickLayoutCenter(), {200, 150}},
    };
    for (const Case& c : cases) {
        Layout* parent = Layout::create();
        parent->setLayoutType(Layout::Type::Relative);
        parent->setContentSize(Size(400, 300));
        Widget* child = Widget::create();
        child->setContentSize(Size(40, 20));
        child->setLayoutParameter(c.parameter);
        parent->addChild(child);
        EXPECT_EQ(child->getPosition(), c.position) << c.name;
        // It follows a parent that changes size.
        parent->setContentSize(Size(800, 600));
        Vec2 moved = c.position;
        if (c.position.x > 200) moved.x += 400;
        if (c.position.x == 200) moved.x = 400;
        if (c.position.y > 150) moved.y += 300;
        if (c.position.y == 150) moved.y = 300;
        EXPECT_EQ(child->getPosition(), moved) << c.name << " after the resize";
    }
    // Margins are (left, top, right, bottom).
    EXPECT_EQ(quickLayoutTopRight(3, 4)->getMargin(), Margin(0, 3, 4, 0));
    EXPECT_EQ(quickLayoutBottomLeft(3, 4)->getMargin(), Margin(4, 0, 0, 3));
}

TEST(AfterVisit, RunsEveryFrameWhileTheNodeLives) {
    Director* director = Director::getInstance();
    director->reset();
    director->setSteppedMode(1.0f / 60.0f);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    EventListenerCustom* listener = quickAddAfterVisit(node, [&](EventCustom*) { ++calls; });
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->getSceneGraphNode(), node);
    director->stepFrames(3);
    EXPECT_EQ(calls, 3);
    node->removeFromParent();
    director->stepFrames(3);  // gone with its node
    EXPECT_EQ(calls, 3);
    director->reset();
}

}  // namespace
