// The colouring scene's decorations and dialogs on every window shape the
// game is laid out for: the clouds' clip reaches the wooden column, the save
// dialog's close control sits clear of its frame.
#include <gtest/gtest.h>

#include "ColouringFixture.h"
#include "Scene/SaveLayer.h"
#include "engine/scene/ClippingNode.h"

using namespace colouring;

namespace {

struct WorldRect {
    tin::Vec2 min, max;
    // The comparisons are strict, so rectangles that only share an edge do not overlap: x ranges
    // 0..10 and 10..20 fail at 10 < 10.
    bool overlaps(const WorldRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Converts the node's own corners (0, 0) and its content size to world space. They serve as min
// and max only while the node is neither rotated nor flipped, since the corners are not sorted
// afterwards.
WorldRect worldRect(const tin::Node* node) {
    const tin::Size s = node->getContentSize();
    return {node->convertToWorldSpace(tin::Vec2()), node->convertToWorldSpace(tin::Vec2(s.width, s.height))};
}

class WindowShapesTest : public ColouringTest, public ::testing::WithParamInterface<tin::Size> {};

}  // namespace

TEST_P(WindowShapesTest, TheCloudsClipSpansTheColumnFromTheWindowEdgeToThePicture) {
    // The window size is set before the scene opens, so the scene is built for that shape.
    useWindow(GetParam());
    GameScene* scene = open();
    // The cast gives null if the decoration layer's parent is not a clipping node, and the
    // assertion below then ends the test before the clip is used.
    auto* clip = dynamic_cast<tin::ClippingNode*>(scene->getDecorationLayer()->getParent());
    ASSERT_NE(clip, nullptr);
    // The stencil is drawn in the clip's space without being its child.
    const tin::Rect box = clip->getStencil()->getBoundingBox();
    const WorldRect stencil{
        clip->convertToWorldSpace(box.origin),
        clip->convertToWorldSpace(box.origin + tin::Vec2(box.size.width, box.size.height))};
    EXPECT_LE(stencil.min.x, 0.5f);
    EXPECT_NEAR(stencil.max.x, scene->getLeftBorder().x, 1.0f)
        << "the clouds stop short of the column: " << stencil.min.x << ".." << stencil.max.x;
}

TEST_P(WindowShapesTest, TheSaveDialogsCloseControlLiesClearOfItsFrame) {
    useWindow(GetParam());
    GameScene* scene = open();
    // The first tap opens the popup menu; its second button then opens the dialog.
    tap(widgetCentre(scene, "save"));
    wait(0.4f);
    tap(worldCentre(scene->getMenuButtons()[1]));
    frames(1);
    SaveLayer* dialog = scene->getSaveLayer();
    ASSERT_NE(dialog, nullptr);
    tin::ui::Widget* close = tin::ui::seekWidgetByName(dialog, "close");
    tin::ui::Widget* frame = tin::ui::seekWidgetByName(dialog, "paper");
    ASSERT_TRUE(close && frame);
    EXPECT_FALSE(worldRect(close).overlaps(worldRect(frame)))
        << "the close control covers the frame's corner";
    const tin::Size win = quickWinSize();
    const WorldRect window{tin::Vec2(), tin::Vec2(win.width, win.height)};
    // Only the left and top window edges are checked here, not the right or bottom.
    EXPECT_GE(worldRect(close).min.x, window.min.x);
    EXPECT_LE(worldRect(close).max.y, window.max.y) << "the close control leaves the window";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(tin::Size(1136, 640), tin::Size(960, 720), tin::Size(960, 640)),
                         [](const ::testing::TestParamInfo<tin::Size>& info) {
                             // The cast to int keeps decimals out of the test name, as a dot is
                             // not allowed there: 1136 by 640 gives "1136x640".
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });
