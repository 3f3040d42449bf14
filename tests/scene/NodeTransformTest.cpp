// Node-to-world conversions with anchors, scales, rotation and nesting.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Layer.h"

using namespace tin;

namespace {

// Places a child node under a parent and checks where points of the child land in the world, and
// that the inverse conversion brings them back. The expected values follow one chain: a local
// point is taken relative to the anchor, scaled, rotated, moved to the node's position and then
// put through the parent's own transform. No frame is stepped in these tests, so a conversion has
// to reflect the setters called just before it.
class NodeTransform : public SceneTest {};

// One row of the table: the parent's and child's settings, a local point, and its world position
// worked out by hand.
struct Case {
    const char* what;
    Vec2 parentPos;
    float parentScale;
    Vec2 pos;
    Vec2 anchor;
    // When true, pos places the child's bottom left corner instead of its anchor; scaling still
    // pivots on the anchor.
    bool ignoreAnchor;
    float scaleX, scaleY;
    // In degrees, clockwise with y pointing up: 90 takes (10, 0) to (0, -10).
    float rotation;
    Vec2 local;     // a point in the child's own space
    Vec2 expected;  // where it lands in the world
};

// In the row "anchor scaled around", the anchor is at (50, 25) of the 100 x 50 child, so (100, 50)
// is (50, 25) away from it. Scaling by (2, 3) gives (100, 75), and the position (100, 100) moves
// that to (200, 175). With the anchor ignored, pos (0, 0) puts the pivot at (50, 25), so at scale
// 2 the corner lands at (-50, -25).
TEST_F(NodeTransform, ChildPointsLandWhereExpectedInTheWorld) {
    // Child content size is always 100 x 50.
    const Case cases[] = {
        {"plain", {0, 0}, 1, {10, 20}, {0, 0}, false, 1, 1, 0, {0, 0}, {10, 20}},
        {"centred anchor", {0, 0}, 1, {100, 100}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {50, 75}},
        {"anchor scaled around", {0, 0}, 1, {100, 100}, {0.5f, 0.5f}, false, 2, 3, 0, {100, 50}, {200, 175}},
        {"ignored anchor places the corner",
         {0, 0},
         1,
         {10, 10},
         {0.5f, 0.5f},
         true,
         1,
         1,
         0,
         {0, 0},
         {10, 10}},
        {"ignored anchor still scales around it",
         {0, 0},
         1,
         {0, 0},
         {0.5f, 0.5f},
         true,
         2,
         2,
         0,
         {0, 0},
         {-50, -25}},
        {"mirrored x", {0, 0}, 1, {0, 0}, {0, 0}, false, -1, 1, 0, {100, 0}, {-100, 0}},
        {"rotation is clockwise", {0, 0}, 1, {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}},
        {"parent translated and scaled",
         {300, 200},
         0.5f,
         {100, 100},
         {0.5f, 0.5f},
         false,
         1,
         1,
         0,
         {50, 25},
         {350, 250}},
        {"parent scale applies to the child offset",
         {0, 0},
         2,
         {10, 0},
         {0, 0},
         false,
         1,
         1,
         0,
         {5, 5},
         {30, 10}},
    };
    for (const Case& c : cases) {
        // Names the row in failure messages, since all rows share the same checks.
        SCOPED_TRACE(c.what);
        RefPtr<Node> parent(Node::create());
        parent->setPosition(c.parentPos);
        parent->setScale(c.parentScale);
        Node* child = Node::create();
        child->setContentSize(Size(100, 50));
        child->setAnchorPoint(c.anchor);
        child->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        child->setPosition(c.pos);
        child->setScale(c.scaleX, c.scaleY);
        child->setRotation(c.rotation);
        parent->addChild(child);

        Vec2 world = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.expected.x, 1e-3);
        EXPECT_NEAR(world.y, c.expected.y, 1e-3);
        // The round trip uses the computed world point, so it tests the inverse of the same
        // transform, mirrored and rotated rows included.
        Vec2 back = child->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST_F(NodeTransform, AnchorRelativeConversionsAndBoundingBox) {
    RefPtr<Node> parent(Node::create());
    parent->setPosition(100, 0);
    Node* child = Node::create();
    child->setContentSize(Size(100, 50));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(200, 100);
    child->setScale(2);
    parent->addChild(child);

    Vec2 centre = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(centre.x, 300, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);
    // The AR conversions measure from the anchor: (320, 110) is (20, 10) from the centre at (300,
    // 100), and undoing the scale of 2 leaves (10, 5).
    Vec2 ar = child->convertToNodeSpaceAR(Vec2(320, 110));
    EXPECT_NEAR(ar.x, 10, 1e-3);
    EXPECT_NEAR(ar.y, 5, 1e-3);

    // The parent's offset of 100 must not show here: 200 wide around x = 200 starts at 100, not at
    // 200.
    Rect box = child->getBoundingBox();  // in the parent's space
    EXPECT_NEAR(box.getMinX(), 100, 1e-3);
    EXPECT_NEAR(box.getMinY(), 50, 1e-3);
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);

    // A quarter turn swaps the sides, because the box stays aligned to the parent's axes.
    child->setRotation(90);
    box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(NodeTransform, AdditionalTransformComposesInTheNodesOwnSpace) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 100));
    node->setPosition(50, 0);
    // The extra scaling acts on local points before the position does: (10, 10) becomes (10, 20),
    // then (60, 20).
    node->setAdditionalTransform(Mat4::scaling(1, 2, 1));
    Vec2 p = node->convertToWorldSpace(Vec2(10, 10));
    EXPECT_NEAR(p.x, 60, 1e-3);
    EXPECT_NEAR(p.y, 20, 1e-3);
    node->clearAdditionalTransform();
    p = node->convertToWorldSpace(Vec2(10, 10));
    EXPECT_NEAR(p.y, 10, 1e-3);
}

TEST_F(NodeTransform, ScenesAndLayersFillTheWindowFromTheOrigin) {
    // Set before the scene and layer are created, so that both are checked against this size.
    director()->setDesignResolutionSize(1138, 640, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(scene->getContentSize(), Size(1138, 640));
    EXPECT_EQ(layer->getContentSize(), Size(1138, 640));
    Vec2 p = layer->convertToWorldSpace(Vec2(5, 7));
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 7, 1e-4);
}

}  // namespace
