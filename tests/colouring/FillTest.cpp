// The fill pen fills the whole region under a tap in one undo step; a
// stroke begun on a line paints the nearest region within the brush's
// radius.
#include <string>

#include "ColouringFixture.h"
#include "Model/v2.0/RegionLookup.h"
#include "engine/ui/ListView.h"

using namespace colouring;

namespace {

constexpr int kMarker = 2;
constexpr int kFillPen = 11;

class FillTest : public ColouringTest {
protected:
    // The fill pen is pinned at the tray's end.
    static void chooseFillPen(GameScene* scene) {
        choosePen(scene, kFillPen);
        ASSERT_EQ(BrushManager::getInstance()->getBrush().name, "fillbucket");
    }
    // Pixels of the segmented picture of that region, counted on the canvas.
    static int regionPixels(GameScene* scene, const tin::Color4B& region) {
        Canvas canvas(scene->getScribble());
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (regionAt(scene, canvasToWorld(scene, x, y)) == region) ++n;
        return n;
    }
};

}  // namespace

TEST_F(FillTest, OneTapFillsTheWholeRegionInTheChosenColourAsOneStep) {
    GameScene* scene = open();
    chooseFillPen(scene);
    EXPECT_TRUE(scene->isColoursShown());  // its colours are the pen colours
    EXPECT_EQ(scene->getColoursList()->getItems().size(),
              BrushManager::getInstance()->getColors().size() + 2);
    const tin::Color4B region = regionAt(scene, belly(scene));
    tap(belly(scene));

    Canvas canvas(scene->getScribble());
    int painted = 0, astray = 0;
    canvas.forEachPainted([&](int x, int y) {
        ++painted;
        if (!(regionAt(scene, canvasToWorld(scene, x, y)) == region)) ++astray;
    });
    EXPECT_EQ(astray, 0);
    EXPECT_EQ(painted, regionPixels(scene, region));
    EXPECT_GT(painted, 5000);
    EXPECT_TRUE(scene->isDirty());
    EXPECT_EQ(scene->getHistory().undoSteps(), 1u);

    // A hold and a drag is one fill too, where the finger came down.
    drag(head(scene), head(scene) + tin::Vec2(200, -100), 30);
    EXPECT_EQ(scene->getHistory().undoSteps(), 2u);
    EXPECT_GT(Canvas(scene->getScribble()).paintedCount(), painted + 5000);
    tap(worldCentre(scene->getUndoButton()));
    tap(worldCentre(scene->getUndoButton()));
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
}

// Gold and patterns are images, which the fill draws with its brush
// stretched over the region's box: still exactly the region, one step.
TEST_F(FillTest, AGoldOrPatternFillPaintsExactlyTheRegionAsOneStep) {
    GameScene* scene = open();
    chooseFillPen(scene);
    const tin::Color4B region = regionAt(scene, belly(scene));
    const int expected = regionPixels(scene, region);
    for (const std::string& image : {BrushManager::goldPenPath(1), BrushManager::patternPath(1)}) {
        SCOPED_TRACE(image);
        tin::Sprite* source = tin::Sprite::create(image);
        ASSERT_NE(source, nullptr);
        scene->getScribble()->useTarget(source);
        tap(belly(scene));
        int painted = 0, astray = 0;
        Canvas(scene->getScribble()).forEachPainted([&](int x, int y) {
            ++painted;
            if (!(regionAt(scene, canvasToWorld(scene, x, y)) == region)) ++astray;
        });
        EXPECT_EQ(astray, 0);
        EXPECT_EQ(painted, expected);
        EXPECT_EQ(scene->getHistory().undoSteps(), 1u);
        tap(worldCentre(scene->getUndoButton()));
        EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    }
}

TEST_F(FillTest, AStrokeBegunOnALinePaintsTheNearestRegion) {
    GameScene* scene = open();
    ASSERT_EQ(scene->getCurrentPen(), kMarker);
    // Down the middle of the belly's outline: from the belly's centre to the
    // left until the pixel under the finger is a line.
    tin::Vec2 line = belly(scene);
    const tin::Color4B belly = regionAt(scene, line);
    while (regionAt(scene, line) == belly) line.x -= 1;
    line.x -= 1;
    ASSERT_FALSE(regionAt(scene, line) == belly);
    drag(line, line + tin::Vec2(0, 30), 6);
    Canvas canvas(scene->getScribble());
    int painted = 0;
    tin::Color4B first;
    bool oneRegion = true;
    canvas.forEachPainted([&](int x, int y) {
        const tin::Color4B r = regionAt(scene, canvasToWorld(scene, x, y));
        if (painted++ == 0) first = r;
        if (!(r == first)) oneRegion = false;
    });
    EXPECT_GT(painted, 200);
    EXPECT_TRUE(oneRegion);
    EXPECT_TRUE(isRegionColour(*scene->getScribble()->getPattern(), first)) << "only the outline was painted";
}
