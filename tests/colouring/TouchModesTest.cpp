// One finger paints only after 0.25 s or 40 units of travel; a tap is a dot;
// a second finger turns the gesture into zoom and pan, which stay within
// 1..3 and keep the picture in its frame.
#include <cmath>

#include "ColouringFixture.h"
#include "engine/scene/Layer.h"

using namespace colouring;

namespace {

class TouchModesTest : public ColouringTest {};

// The marker's tip is 44 pixels across at zoom 1.
constexpr float kMarkerRadius = 22.0f;

float farthestPaintedFrom(GameScene* scene, const Canvas& canvas, const tin::Vec2& at) {
    float farthest = 0;
    canvas.forEachPainted([&](int x, int y) {
        farthest = std::max(farthest, ColouringTest::canvasToWorld(scene, x, y).distance(at));
    });
    return farthest;
}

}  // namespace

TEST_F(TouchModesTest, ATapPaintsOneDotWhenTheFingerLiftsAndMarksThePictureDirty) {
    GameScene* scene = open();
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    EXPECT_FALSE(scene->isDirty());

    const tin::Vec2 at = belly(scene);
    press(0, at);
    frames(3);
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0) << "painted before the finger lifted";
    release(0, at);
    frames(1);

    Canvas canvas(scene->getScribble());
    EXPECT_GT(canvas.paintedCount(), 1000);  // a disc of radius 22 holds about 1500 pixels
    EXPECT_LE(farthestPaintedFrom(scene, canvas, at), kMarkerRadius + 2) << "more than one dot";
    EXPECT_TRUE(scene->isDirty());
    EXPECT_EQ(scene->getFingerCount(), 0);
}

TEST_F(TouchModesTest, HoldingStillForAQuarterSecondPaintsAtOnceAndThenFollowsTheFinger) {
    GameScene* scene = open();
    const tin::Vec2 at = body(scene);
    press(0, at);
    frames(14);  // 0.233 s
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    frames(2);  // 0.267 s
    {
        Canvas canvas(scene->getScribble());
        EXPECT_GT(canvas.paintedCount(), 1000) << "no dot after 0.25 s";
        EXPECT_LE(farthestPaintedFrom(scene, canvas, at), kMarkerRadius + 2);
    }
    const tin::Vec2 further = at + tin::Vec2(0, -30);
    move(0, further);
    frames(1);
    {
        Canvas canvas(scene->getScribble());
        EXPECT_GE(farthestPaintedFrom(scene, canvas, at), 30 + kMarkerRadius - 3)
            << "the stroke did not follow";
    }
    release(0, further);
    frames(1);
    EXPECT_EQ(scene->getFingerCount(), 0);
}

// |dx| + |dy| from the touch-down point decides, strictly above 40.
TEST_F(TouchModesTest, FortyUnitsOfTravelStillWaitsAndMoreStartsPainting) {
    struct Case {
        tin::Vec2 moved;
        bool paints;
    };
    const Case cases[] = {{tin::Vec2(40, 0), false},
                          {tin::Vec2(-25, 15), false},
                          {tin::Vec2(20, -20), false},
                          {tin::Vec2(40.01f, 0), true},
                          {tin::Vec2(25, -15.5f), true}};
    GameScene* scene = open();
    for (const Case& c : cases) {
        scene->getScribble()->setDefaultColor(tin::Color4F::WHITE);
        const tin::Vec2 at = belly(scene);
        press(0, at);
        frames(1);
        move(0, at + c.moved * 0.5f);
        frames(1);
        move(0, at + c.moved);
        frames(1);
        const bool painting = Canvas(scene->getScribble()).paintedCount() > 0;
        EXPECT_EQ(painting, c.paints) << c.moved.x << ", " << c.moved.y;
        release(0, at + c.moved);
        frames(1);
    }
}

TEST_F(TouchModesTest, ASecondFingerWithinAQuarterSecondDiscardsTheFirstFingersSamples) {
    GameScene* scene = open();
    const tin::Vec2 at = belly(scene);
    press(0, at);
    frames(2);
    move(0, at + tin::Vec2(10, 5));
    frames(2);
    press(1, at + tin::Vec2(150, 0));
    frames(30);  // well past the wait
    move(0, at + tin::Vec2(12, 5));
    frames(1);
    release(0, at + tin::Vec2(12, 5));
    release(1, at + tin::Vec2(150, 0));
    frames(2);
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    EXPECT_FALSE(scene->isDirty());
    EXPECT_EQ(scene->getFingerCount(), 0);
}

TEST_F(TouchModesTest, ZoomStaysBetweenOneAndThreeAndThePictureIsPulledBackIntoItsFrame) {
    GameScene* scene = open();
    tin::Layer* layer = scene->getColouringLayer();
    const tin::Rect frame = layer->getBoundingBox();
    const tin::Vec2 centre = belly(scene);

    // Scaled about the fingers' midpoint: the point of the picture under it
    // stays put (each step moves each finger 50 units apart: a pinch).
    const tin::Vec2 underFingers = layer->convertToNodeSpace(centre);
    pinch(centre, 100, 500, 4);  // x 5 asked for
    EXPECT_FLOAT_EQ(layer->getScale(), 3.0f);
    EXPECT_NEAR(layer->convertToWorldSpace(underFingers).x, centre.x, 0.01f);
    EXPECT_NEAR(layer->convertToWorldSpace(underFingers).y, centre.y, 0.01f);

    // Two fingers moving together pan; far to the right the layer is pulled
    // back so that it still covers the window's left edge.
    input()->touchesBegan({{0, centre}});
    input()->touchesBegan({{1, centre + tin::Vec2(60, 0)}});
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        input()->touchesMoved(
            {{0, centre + tin::Vec2(i * 60.0f, 0)}, {1, centre + tin::Vec2(60 + i * 60.0f, 0)}});
        frames(1);
    }
    input()->touchesEnded({{0, centre + tin::Vec2(1200, 0)}, {1, centre + tin::Vec2(1260, 0)}});
    frames(1);
    tin::Rect box = layer->getBoundingBox();
    EXPECT_LE(box.getMinX(), frame.getMinX() + 0.01f);
    EXPECT_GE(box.getMaxX(), frame.getMaxX() - 0.01f);

    pinch(centre, 500, 20, 10);  // / 25 asked for
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    box = layer->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), frame.getMinX(), 0.01f);
    EXPECT_NEAR(box.getMaxX(), frame.getMaxX(), 0.01f);
    EXPECT_LE(std::fabs(box.getMinY() - frame.getMinY()), 116.01f);
    // Nothing was painted by either gesture.
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    EXPECT_FALSE(scene->isDirty());
}

TEST_F(TouchModesTest, PanningUpAndDownLeavesAtMost116UnitsAboveOrBelow) {
    GameScene* scene = open();
    tin::Layer* layer = scene->getColouringLayer();
    const tin::Rect frame = layer->getBoundingBox();
    const tin::Vec2 centre = belly(scene);
    pinch(centre, 100, 200, 4);  // x 1.6: the first step is a pan
    for (float direction : {1.0f, -1.0f}) {
        input()->touchesBegan({{0, centre}});
        input()->touchesBegan({{1, centre + tin::Vec2(60, 0)}});
        frames(1);
        for (int i = 1; i <= 15; ++i) {
            const tin::Vec2 d(0, direction * i * 60.0f);
            input()->touchesMoved({{0, centre + d}, {1, centre + tin::Vec2(60, 0) + d}});
            frames(1);
        }
        input()->touchesEnded({{0, centre}, {1, centre + tin::Vec2(60, 0)}});
        frames(1);
        const tin::Rect box = layer->getBoundingBox();
        if (direction > 0) {
            EXPECT_NEAR(box.getMinY(), frame.getMinY() + 116, 0.01f);
        } else {
            EXPECT_NEAR(box.getMaxY(), frame.getMaxY() - 116, 0.01f);
        }
    }
}
