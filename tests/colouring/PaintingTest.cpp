// Strokes stay in the region where they began, through the buffered start,
// the live segments and a zoomed layer; stamps; the rainbow pen's colour.
#include <set>

#include "ColouringFixture.h"
#include "Model/TNPensColorManager.h"
#include "engine/scene/Layer.h"

using namespace colouring;

namespace {

class PaintingTest : public ColouringTest {
protected:
    // Every painted pixel of the canvas lies in `region`.
    static void expectAllPaintIn(GameScene* scene, const tin::Color4B& region) {
        Canvas canvas(scene->getScribble());
        int painted = 0, astray = 0;
        canvas.forEachPainted([&](int x, int y) {
            ++painted;
            const tin::Color4B r = regionAt(scene, canvasToWorld(scene, x, y));
            if (!(r == region)) ++astray;
        });
        EXPECT_GT(painted, 500);
        EXPECT_EQ(astray, 0) << "of " << painted << " painted pixels";
    }
};

constexpr int kSeal = 6;
constexpr int kRainbowPen = 7;

}  // namespace

TEST_F(PaintingTest, AStrokeStaysInItsRegionFromTheBufferedStartThroughLiveSegments) {
    GameScene* scene = open();
    const tin::Color4B region = regionAt(scene, belly(scene));
    // Begun in the belly, dragged out through the body, across outlines and
    // back: slowly enough that the start is buffered and the rest live.
    const tin::Vec2 from = belly(scene);
    press(0, from);
    frames(1);
    const tin::Vec2 path[] = {from + tin::Vec2(15, 5), from + tin::Vec2(30, 10),  body(scene), head(scene),
                              outside(scene),          from + tin::Vec2(-20, -20)};
    for (const tin::Vec2& p : path) {
        move(0, p);
        frames(1);
    }
    release(0, path[5]);
    frames(1);
    expectAllPaintIn(scene, region);
    EXPECT_EQ(Canvas(scene->getScribble()).at(0, 0), kWhite);
}

TEST_F(PaintingTest, AStrokeOnAZoomedAndPannedLayerStaysInItsRegionToo) {
    GameScene* scene = open();
    pinch(belly(scene), 100, 300, 4);
    ASSERT_GT(scene->getColouringLayer()->getScale(), 1.5f);
    const tin::Vec2 from = belly(scene);  // the belly where it is now
    const tin::Color4B region = regionAt(scene, from);
    drag(from, from + tin::Vec2(400, 60), 20);
    expectAllPaintIn(scene, region);
}

TEST_F(PaintingTest, AStampGoesDownOnATapAndOnceMoreWhereAHoldAndDragLifts) {
    GameScene* scene = open();
    choosePen(scene, kSeal);
    ASSERT_NE(BrushManager::getInstance()->getStamp(true), nullptr);

    // A quick tap: one stamp where the finger touched down.
    const tin::Vec2 at = outside(scene);
    tap(at);
    int afterTap = 0;
    {
        Canvas canvas(scene->getScribble());
        afterTap = canvas.paintedCount();
        EXPECT_GT(afterTap, 500);
        canvas.forEachPainted([&](int x, int y) { EXPECT_LT(canvasToWorld(scene, x, y).distance(at), 60); });
    }
    EXPECT_TRUE(scene->isDirty());

    // Hold and drag: one stamp when painting starts, nothing while moving,
    // one where the finger lifts.
    const tin::Vec2 from = picturePoint(scene, 100, 130);
    const tin::Vec2 to = picturePoint(scene, 560, 130);
    press(0, from);
    frames(20);
    const int started = Canvas(scene->getScribble()).paintedCount();
    EXPECT_GT(started, afterTap + 500);
    for (int i = 1; i <= 10; ++i) {
        move(0, from + (to - from) * (i / 10.0f));
        frames(1);
    }
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), started) << "a stamp while moving";
    release(0, to);
    frames(1);
    Canvas canvas(scene->getScribble());
    EXPECT_GT(canvas.paintedCount(), started + 500);
    int nearEnd = 0, between = 0;
    canvas.forEachPainted([&](int x, int y) {
        const tin::Vec2 w = canvasToWorld(scene, x, y);
        if (w.distance(to) < 60) ++nearEnd;
        if (w.distance((from + to) * 0.5f) < 100) ++between;
    });
    EXPECT_GT(nearEnd, 500);
    EXPECT_EQ(between, 0);
}

TEST_F(PaintingTest, TheRainbowPenChangesColourEveryFifthOfASecondDuringAStrokeOnly) {
    GameScene* scene = open();
    choosePen(scene, kRainbowPen);
    const tin::Color4F before = scene->getPaintColor();
    const tin::Color4F current = PensColorManager::getColorManager()->getUseColor();

    // Between strokes the colour stays put.
    wait(1.0f);
    EXPECT_EQ(PensColorManager::getColorManager()->getUseColor(), current);
    EXPECT_EQ(scene->getPaintColor(), before);

    const tin::Vec2 from = belly(scene);
    press(0, from);
    frames(16);  // painting starts at 0.25 s: the timer starts
    std::vector<tin::Color4F> seen{PensColorManager::getColorManager()->getUseColor()};
    for (int step = 0; step < 5; ++step) {
        frames(13);  // a little over 0.2 s
        move(0, from + tin::Vec2(step * 3.0f, 0));
        seen.push_back(scene->getPaintColor());
    }
    release(0, from);
    frames(1);
    std::set<std::vector<float>> distinct;
    for (const tin::Color4F& c : seen) distinct.insert({c.r, c.g, c.b});
    EXPECT_EQ(distinct.size(), seen.size()) << "the colour did not change every 0.2 s";

    const tin::Color4F last = PensColorManager::getColorManager()->getUseColor();
    wait(1.0f);
    EXPECT_EQ(PensColorManager::getColorManager()->getUseColor(), last) << "the timer outlived the stroke";
}
