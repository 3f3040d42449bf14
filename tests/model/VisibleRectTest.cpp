// Fitting the 960 x 640 design area to 3:2, 16:9 and 4:3 screens, and the
// edge-bound positions.
#include <gtest/gtest.h>

#include "Model/TNUtils.h"
#include "engine/app/Director.h"

using namespaceQV::QVVisibleRect;
using tin::Size;
using tin::Vec2;

namespace {

// A fit also sets the window size of the shared Director, so each test resets it and leaves no fit
// behind for the next one.
class VisibleRect : public ::testing::Test {
protected:
    void TearDown() override { tin::Director::getInstance()->reset(); }
};

TEST_F(VisibleRect, FitsEveryAspectRatio) {
    // The scale is design units per frame pixel on the side that fits exactly: 640 / 1080 = 1 /
    // 1.6875 for 16:9. The other side grows to fill the frame, and the offset is half of what it
    // gained: (1138 - 960) / 2 = 89, or (720 - 640) / 2 = 40 for 4:3.
    struct Case {
        Size frame;
        Size realSize;
        float scale;
        Vec2 offset;
    } cases[] = {
        {{1920, 1280}, {960, 640}, 0.5f, {0, 0}},            // 3:2
        {{960, 640}, {960, 640}, 1.0f, {0, 0}},              // 3:2 at design size
        {{1920, 1080}, {1138, 640}, 1 / 1.6875f, {89, 0}},   // 16:9, 1137.78 rounds up
        {{1136, 640}, {1136, 640}, 1.0f, {88, 0}},           // the desktop default
        {{2048, 1536}, {960, 720}, 960.0f / 2048, {0, 40}},  // 4:3: the extra space is vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        QVVisibleRect::setupVisibleRect(c.frame, Size(960, 640));
        EXPECT_EQ(QVVisibleRect::getRealDesignSize(), c.realSize);
        EXPECT_FLOAT_EQ(QVVisibleRect::getRealDesignScale(), c.scale);
        EXPECT_EQ(QVVisibleRect::getDesignOffset(), c.offset);
        EXPECT_EQ(QVVisibleRect::getFrameSize(), c.frame);
        EXPECT_EQ(QVVisibleRect::getDesignSize(), Size(960, 640));
        EXPECT_EQ(QVVisibleRect::getDesignCeneter(), Vec2(480, 320));
        EXPECT_EQ(tin::Director::getInstance()->getWinSize(), c.realSize);
        EXPECT_EQ(quickWinSize(), c.realSize);
        EXPECT_EQ(quickWinWidth(), c.realSize.width);
        EXPECT_EQ(quickWinHeight(), c.realSize.height);
    }
}

TEST_F(VisibleRect, ThreeByTwoLeavesEveryPositionAsItIs) {
    QVVisibleRect::setupVisibleRect(Size(1920, 1280), Size(960, 640));
    // The low four bits of mask run through all 16 combinations of bound edges. With an offset of
    // (0, 0) none of them can move the point.
    for (int mask = 0; mask < 16; ++mask) {
        Vec2 p = QVVisibleRect::getRealPositionForDesignPosition(Vec2(123.5f, 45.25f), mask & 1, mask & 2,
                                                                 mask & 4, mask & 8);
        EXPECT_EQ(p, Vec2(123.5f, 45.25f));
    }
}

TEST_F(VisibleRect, EdgeBoundPositionsKeepTheirDistanceFromTheEdge) {
    QVVisibleRect::setupVisibleRect(Size(2048, 1536), Size(960, 640));  // offset (0, 40)
    auto at = [](bool top, bool bottom, bool left, bool right) {
        return QVVisibleRect::getRealPositionForDesignPosition(Vec2(100, 600), top, bottom, left, right);
    };
    // A position bound to no edge gains the offset once, 600 + 40. Bound to the top it gains it
    // twice, 600 + 80, and bound to the bottom not at all.
    EXPECT_EQ(at(false, false, false, false), Vec2(100, 640));  // centred
    EXPECT_EQ(at(true, false, false, false), Vec2(100, 680));   // 40 below the top of 720, as in 640
    EXPECT_EQ(at(false, true, false, false), Vec2(100, 600));
    EXPECT_EQ(at(true, true, false, false), Vec2(100, 680));  // top wins

    QVVisibleRect::setupVisibleRect(Size(1920, 1080), Size(960, 640));  // offset (89, 0)
    // Left wins over right, so x stays 10. Right alone adds the offset twice: 10 + 2 * 89 = 188.
    EXPECT_EQ(QVVisibleRect::getRealPositionForDesignPosition(Vec2(10, 10), false, false, true, true),
              Vec2(10, 10));
    EXPECT_EQ(QVVisibleRect::getRealPositionForDesignPosition(Vec2(10, 10), false, false, false, true),
              Vec2(188, 10));

    tin::RefPtr<tin::Node> node(tin::Node::create());
    QVVisibleRect::setPosition(node.get(), 950, 20, false, false, false, true);
    EXPECT_EQ(node->getPosition(), Vec2(1128, 20));  // 10 from the right edge of 1138
    // The short form binds to no edge, so the design centre lands on the window centre: 480 + 89 =
    // 569.
    QVVisibleRect::setPosition(node.get(), Vec2(480, 320));
    EXPECT_EQ(node->getPosition(), Vec2(569, 320));
}

TEST_F(VisibleRect, AnEmptyFrameKeepsThePreviousFit) {
    QVVisibleRect::setupVisibleRect(Size(1920, 1080), Size(960, 640));
    // A zero side gives no usable scale, so neither this call nor the next, with its zero design
    // width, may change anything. The checks below still expect the numbers of the first fit.
    QVVisibleRect::setupVisibleRect(Size(0, 0), Size(960, 640));
    QVVisibleRect::setupVisibleRect(Size(1920, 1080), Size(0, 640));
    EXPECT_EQ(QVVisibleRect::getRealDesignSize(), Size(1138, 640));
    EXPECT_EQ(QVVisibleRect::getDesignOffset(), Vec2(89, 0));
    EXPECT_EQ(tin::Director::getInstance()->getWinSize(), Size(1138, 640));
}

TEST_F(VisibleRect, UtilsCachesTheWindowAndItsCentre) {
    QVVisibleRect::setupVisibleRect(Size(1920, 1080), Size(960, 640));
    Utils* utils = Utils::getInstance();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(Utils::getInstance(), utils);
    // Comes after the fit, because the cached size and centre are those of the window at this
    // moment: 1138 / 2 = 569.
    utils->setupScreenCoordinate();
    EXPECT_EQ(Utils::SCREEN_WIDTH, 1138);
    EXPECT_EQ(Utils::SCREEN_HEIGHT, 640);
    EXPECT_EQ(utils->getScreenCenter(), Vec2(569, 320));
}

}  // namespace
