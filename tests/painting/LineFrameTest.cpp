// The line-frame canvas: segmentation on the worker, strokes clipped to the
// region under their first point, colour sources and compositing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Model/v2.0/CanvasHistory.h"
#include "Model/v2.0/RegionLookup.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "PaintingFixture.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

using namespace painting;

namespace {

// Two areas, A (x 1..29) and B (x 34..62), split by an outline at x 30..33,
// inside a frame: a 64 x 48 picture, y counted from the top.
tin::Color4B twoAreas(int x, int y) {
    const bool frame = x == 0 || y == 0 || x == 63 || y == 47;
    const bool outline = x >= 30 && x <= 33;
    return frame || outline ? tin::Color4B(0, 0, 0, 255) : tin::Color4B(0, 0, 0, 0);
}

struct Recorder : ScribbleLineFrameLoadDelegate {
    int ended = 0;
    int percents = 0;
    float last = -1;
    void loadPercent(ScribbleLineFrameNode*, float progress) override {
        ++percents;
        last = progress;
    }
    void loadEnded(ScribbleLineFrameNode*) override { ++ended; }
};

class LineFrameTest : public tin::test::GLTest {
protected:
    // A segmented 64 x 48 canvas, white, anti-aliased 6-unit brush, red paint.
    ScribbleLineFrameNode* makeCanvas(bool wait = true, const std::string& name = "areas.png",
                                      tin::Color4B (*picture)(int, int) = twoAreas) {
        ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(64, 48));
        canvas->setDelegate(&recorder);
        canvas->setDefaultColor(tin::Color4F::WHITE);
        canvas->setAntiAliasingBrush(true);
        EXPECT_TRUE(canvas->useBrush(writeSolid("brush6.png", 6, 6, tin::Color4B::WHITE),
                                     Scribble::BrushTypeNormal, 1.0f));
        canvas->useTarget(tin::Color4F(1, 0, 0, 1));
        canvas->setPattern(writePicture(name, 64, 48, picture), true, 10);
        if (wait) {
            EXPECT_TRUE(drainUntil([&] { return recorder.ended > 0; }));
        }
        return canvas;
    }
    static tin::Vec2 world(float x, float y) { return tin::Vec2(x - 32, y - 24); }
    static std::vector<unsigned char> bytesOf(ScribbleLineFrameNode* canvas) {
        tin::RefPtr<tin::Image> image(canvas->getCanvas()->newImage());
        image->release();
        return std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen());
    }
    Recorder recorder;
};

}  // namespace

TEST_F(LineFrameTest, AStrokeStaysInTheRegionWhereItBegan) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    EXPECT_EQ(recorder.ended, 1);
    // Begun in A, dragged across the outline into B and back into A.
    canvas->paint(world(10, 20));
    canvas->paint(world(50, 20), world(10, 20));
    canvas->paint(world(15, 30), world(50, 20));
    CanvasPixels px(canvas->getCanvas());
    for (int x = 8; x <= 29; ++x) EXPECT_EQ(px.at(x, 20), kRed) << x;
    for (int x = 30; x <= 60; ++x) EXPECT_EQ(px.at(x, 20), kWhite) << x;
    EXPECT_EQ(px.at(15, 30), kRed);  // back in A
    EXPECT_EQ(px.at(40, 25), kWhite);
}

TEST_F(LineFrameTest, AStampStraddlingTwoRegionsPaintsOnlyTheChosenHalf) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    canvas->paint(world(25, 30));                                         // choose A
    canvas->paint(std::vector<tin::Vec2>{world(31, 10), world(33, 40)});  // stamps over A | outline | B
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(29, 10), kRed);
    EXPECT_EQ(px.at(28, 10), kRed);
    EXPECT_EQ(px.at(30, 10), kWhite);
    EXPECT_EQ(px.at(33, 10), kWhite);
    EXPECT_EQ(px.at(34, 40), kWhite);
}

TEST_F(LineFrameTest, AStrokeBegunOnAnOutlinePaintsOnlyOutlineTexels) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    canvas->paint(world(31.5f, 20));
    canvas->paint(world(20, 20), world(31.5f, 20));
    CanvasPixels px(canvas->getCanvas());
    for (int x = 30; x <= 33; ++x) EXPECT_EQ(px.at(x, 20), kRed) << x;
    EXPECT_EQ(px.at(29, 20), kWhite);
    EXPECT_EQ(px.at(34, 20), kWhite);
    EXPECT_EQ(px.at(22, 20), kWhite);
}

// The outline is x 30..33: from x 30 region A (x 29) is 1 away and B (x 34)
// 4; from x 32, A is 3 away and B 2.
TEST_F(LineFrameTest, WithSnappingAStrokeBegunOnAnOutlineTakesTheNearestRegionWithinTheBrush) {
    struct Case {
        int brush;  // its radius is half of it
        float x;
        int paintedX;  // -1: only outline texels
    } cases[] = {{6, 30.5f, 22}, {6, 32.5f, 40}, {8, 32.5f, 40}, {2, 32.5f, -1}, {2, 30.5f, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brush " << c.brush << " at " << c.x);
        recorder.ended = 0;
        ScribbleLineFrameNode* canvas = makeCanvas();
        canvas->setSnapToRegion(true);
        ASSERT_TRUE(canvas->useBrush(
            writeSolid("tip" + std::to_string(c.brush) + ".png", c.brush, c.brush, tin::Color4B::WHITE),
            Scribble::BrushTypeNormal, 1.0f));
        canvas->paint(world(c.x, 20));
        canvas->paint(world(c.paintedX < 0 ? 22 : c.paintedX, 20), world(c.x, 20));
        CanvasPixels px(canvas->getCanvas());
        if (c.paintedX < 0) {
            EXPECT_EQ(px.at(22, 20), kWhite);
            EXPECT_EQ(px.at(31, 20), kRed);
        } else {
            EXPECT_EQ(px.at(c.paintedX, 20), kRed);
            EXPECT_EQ(px.at(c.paintedX < 32 ? 40 : 22, 20), kWhite);
        }
    }
}

// A pupil: a black disc (x 20..31, y 18..29) in area A with a white glint
// (x 24..25, y 22..23) the segmentation leaves as it was.
TEST_F(LineFrameTest, WithSnappingAStrokeBegunOnAGlintTakesTheRegionAroundThePupil) {
    ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(64, 48));
    canvas->setDelegate(&recorder);
    canvas->setDefaultColor(tin::Color4F::WHITE);
    canvas->setAntiAliasingBrush(true);
    canvas->setSnapToRegion(true);
    ASSERT_TRUE(canvas->useBrush(writeSolid("tip14.png", 14, 14, tin::Color4B::WHITE),
                                 Scribble::BrushTypeNormal, 1.0f));
    canvas->useTarget(tin::Color4F(1, 0, 0, 1));
    canvas->setPattern(writePicture("pupil.png", 64, 48,
                                    [](int x, int y) {
                                        if (x >= 24 && x <= 25 && y >= 22 && y <= 23)
                                            return tin::Color4B(255, 255, 255, 255);
                                        if (x >= 20 && x <= 31 && y >= 18 && y <= 29)
                                            return tin::Color4B(0, 0, 0, 255);
                                        return twoAreas(x, y);
                                    }),
                       true, 10);
    ASSERT_TRUE(drainUntil([&] { return recorder.ended > 0; }));
    ASSERT_EQ(canvas->getPattern()->getPixelColor(24, 22), tin::Color4B(255, 255, 255, 255));
    canvas->paint(world(24.5f, 48 - 22.5f));  // the glint: A lies 5 away, within the radius of 7
    canvas->paint(world(10, 10), world(24.5f, 48 - 22.5f));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(12, 10), kRed);
    EXPECT_EQ(px.at(24, 25), kWhite);  // neither the glint nor the pupil
}

TEST_F(LineFrameTest, AFillPaintsTheWholeRegionAndNothingElse) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    EXPECT_FALSE(canvas->fillRegion(world(80, 20)));     // off the picture
    EXPECT_FALSE(canvas->fillRegion(world(31.5f, 20)));  // the outline, no snapping
    ASSERT_TRUE(canvas->fillRegion(world(50, 12)));
    EXPECT_EQ(canvas->takeDirtyArea(), (PixelRect{33, 0, 31, 48}));  // B's box, a pixel wider
    CanvasPixels px(canvas->getCanvas());
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inB = x >= 34 && x <= 62 && y >= 1 && y <= 46;
            ASSERT_EQ(px.at(x, y), inB ? kRed : kWhite) << x << "," << y;
        }
    // The brush in hand is the one it was.
    EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), tin::Size(6, 6));
}

// With a history, a fill of one opaque colour is worked out on the CPU; it
// must be the drawn fill to the pixel, over earlier paint of every kind.
TEST_F(LineFrameTest, AFillWorkedOutOnTheCpuIsTheDrawnOnePixelForPixel) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    canvas->paint(world(10, 20));
    canvas->paint(world(20, 30), world(10, 20));
    canvas->paint(world(50, 20));
    canvas->paint(world(60, 40), world(50, 20));
    canvas->useTarget(tin::Color4F(0, 0, 1, 1));
    canvas->setOpacity(128);
    canvas->paint(world(40, 10));
    canvas->setOpacity(255);
    canvas->takeDirtyArea();
    CanvasHistory history;
    ASSERT_TRUE(history.start(canvas->getCanvas()));
    const std::vector<unsigned char> before = bytesOf(canvas);
    for (const tin::Color4F& colour : {tin::Color4F(0, 1, 0, 1), tin::Color4F(0.2f, 0.4f, 0.6f, 1)}) {
        SCOPED_TRACE(colour.r);
        canvas->useTarget(colour);
        ASSERT_TRUE(canvas->fillRegion(world(50, 12)));  // no history: drawn
        const PixelRect drawn = canvas->takeDirtyArea();
        const std::vector<unsigned char> drawnBytes = bytesOf(canvas);
        ASSERT_NE(drawnBytes, before);
        ASSERT_TRUE(history.record(drawn));
        ASSERT_TRUE(history.undo());
        ASSERT_EQ(bytesOf(canvas), before);

        ASSERT_TRUE(canvas->fillRegion(world(50, 12), &history));
        EXPECT_TRUE(canvas->takeDirtyArea().isEmpty()) << "drawn instead of worked out";
        EXPECT_EQ(bytesOf(canvas), drawnBytes);
        EXPECT_EQ(history.undoSteps(), 1u);
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(bytesOf(canvas), before);
    }
}

tin::Color4B twoAreasWithAFaintSpeck(int x, int y) {
    // Dark enough to stay as it is, a level off the first region's colour.
    return x == 10 && y == 10 ? tin::Color4B(9, 9, 9, 255) : twoAreas(x, y);
}

TEST_F(LineFrameTest, EveryRegionsBoxHoldsExactlyItsPixels) {
    ScribbleLineFrameNode* canvas = makeCanvas(true, "speck-box.png", twoAreasWithAFaintSpeck);
    std::vector<PixelRect> found;
    for (const PixelRect& box : allRegionBounds(*canvas->getPattern()))
        if (!box.isEmpty()) found.push_back(box);
    // A (x 1..29) and B (x 34..62), rows 1..46; the speck in A cuts a run only.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (PixelRect{1, 1, 29, 46}));
    EXPECT_EQ(found[1], (PixelRect{34, 1, 29, 46}));
}

// Where the CPU cannot be sure of every pixel, the fill is drawn as before
// and left to the caller's next step.
TEST_F(LineFrameTest, AFillTheCpuCannotBeSureOfIsDrawn) {
    ScribbleLineFrameNode* canvas = makeCanvas(true, "speck.png", twoAreasWithAFaintSpeck);
    CanvasHistory history;
    ASSERT_TRUE(history.start(canvas->getCanvas()));
    tin::Sprite* image =
        tin::Sprite::create(writeSolid("yellow.png", 64, 48, tin::Color4B(255, 255, 0, 255)));
    struct Case {
        const char* what;
        tin::Vec2 at;
        std::function<void()> source;
    };
    const std::vector<Case> cases = {
        {"a colour image", world(50, 12), [&] { canvas->useTarget(image); }},
        {"a translucent colour", world(50, 12), [&] { canvas->useTarget(tin::Color4F(0, 0, 1, 0.5f)); }},
        {"a translucent brush", world(50, 12),
         [&] {
             canvas->useTarget(tin::Color4F(0, 0, 1, 1));
             canvas->setOpacity(200);
         }},
        {"a texel at the mask's tolerance", world(20, 12),
         [&] {
             canvas->useTarget(tin::Color4F(0, 0, 1, 1));
             canvas->setOpacity(255);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.source();
        ASSERT_TRUE(canvas->fillRegion(c.at, &history));
        EXPECT_FALSE(canvas->takeDirtyArea().isEmpty());
        EXPECT_EQ(history.undoSteps(), 0u);
    }
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(20, 12), (Pixel{0, 0, 255, 255}));
}

TEST_F(LineFrameTest, StrokesBeforeTheEndOfTheSegmentationPaintNothing) {
    ScribbleLineFrameNode* canvas = makeCanvas(false);
    canvas->paint(world(10, 20));
    canvas->paint(world(20, 20), world(10, 20));
    canvas->paint(std::vector<tin::Vec2>{world(12, 12)});
    EXPECT_FALSE(canvas->isRegionMapLive());
    ASSERT_TRUE(drainUntil([&] { return recorder.ended > 0; }));
    CanvasPixels px(canvas->getCanvas());
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(px.at(x, y), kWhite) << x << "," << y;
}

TEST_F(LineFrameTest, StrokesBegunOutsideThePictureOrOnItsBottomEdgeKeepThePatternColour) {
    tin::test::LogCapture log;
    ScribbleLineFrameNode* canvas = makeCanvas();
    canvas->paint(world(10, 20));
    const tin::Color4F chosen = canvas->getScribble()->getPatternColor();
    EXPECT_TRUE(log.contains("lTouchedColor 10 10 10 255"));
    canvas->paint(world(80, 20));  // outside: nothing, colour kept
    EXPECT_EQ(canvas->getScribble()->getPatternColor(), chosen);
    // The bottom edge reads one row past the image: opaque white, no region.
    canvas->paint(world(50, 0));
    EXPECT_EQ(canvas->getScribble()->getPatternColor(), tin::Color4F(1, 1, 1, 1));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(50, 1), kWhite);
}

// A canvas taller than its picture (a 4:3 window): the rows above and below
// the region map belong to no region, whatever the colour source.
TEST_F(LineFrameTest, NothingIsPaintedBeyondTheRegionMapOrTheColourImage) {
    ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(64, 64));
    canvas->setDelegate(&recorder);
    canvas->setDefaultColor(tin::Color4F::WHITE);
    canvas->setAntiAliasingBrush(true);
    ASSERT_TRUE(canvas->useBrush(writeSolid("brush6b.png", 6, 6, tin::Color4B::WHITE),
                                 Scribble::BrushTypeNormal, 1.0f));
    // Two open areas that reach the picture's top and bottom edges.
    canvas->setPattern(writePicture("open.png", 64, 48,
                                    [](int x, int) {
                                        return x >= 30 && x <= 33 ? tin::Color4B(0, 0, 0, 255)
                                                                  : tin::Color4B(0, 0, 0, 0);
                                    }),
                       true, 10);
    ASSERT_TRUE(drainUntil([&] { return recorder.ended > 0; }));
    const auto at = [](float x, float y) { return tin::Vec2(x - 32, y - 32); };
    // The map covers canvas rows 8..55 (from the bottom).
    canvas->useTarget(tin::Color4F(1, 0, 0, 1));
    canvas->paint(at(10, 52));
    canvas->paint(at(10, 62), at(10, 52));
    // A colour image as small as a quarter of the map, left of the outline.
    tin::Sprite* small = tin::Sprite::create(writeSolid("small.png", 24, 24, tin::Color4B(0, 255, 0, 255)));
    canvas->useTarget(small);
    canvas->paint(at(50, 20));
    canvas->paint(at(50, 30), at(50, 20));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(10, 54), kRed) << "inside the map, the stroke paints";
    for (int y = 56; y < 64; ++y) EXPECT_EQ(px.at(10, y), kWhite) << "above the map, row " << y;
    for (int y = 18; y <= 30; ++y) EXPECT_EQ(px.at(50, y), kWhite) << "beyond the colour image, row " << y;
}

TEST_F(LineFrameTest, ColourSourcesEraserAndCompositing) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    // A texture laid over the canvas from its top-left: green left, blue right.
    tin::Sprite* texture = tin::Sprite::create(writePicture("gb.png", 64, 48, [](int x, int) {
        return x < 16 ? tin::Color4B(0, 255, 0, 255) : tin::Color4B(0, 0, 255, 255);
    }));
    canvas->useTarget(texture);
    canvas->paint(world(10, 20));
    canvas->paint(world(20, 20), world(10, 20));
    canvas->useTarget(tin::Color4F(1, 0, 0, 1));  // back to flat, no reload
    canvas->paint(world(10, 40));
    // The eraser's white over red.
    canvas->useTarget(tin::Color4F(1, 1, 1, 1));
    canvas->paint(world(10, 40));
    // Half opacity: premultiplied "over" the white canvas.
    canvas->useTarget(tin::Color4F(0, 0, 1, 1));
    canvas->setOpacity(128);
    canvas->paint(world(50, 10));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(10, 20), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(px.at(20, 20), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(px.at(10, 40), kWhite);
    EXPECT_TRUE(tin::test::near(px.at(50, 10), Pixel{127, 127, 255, 255}, 2)) << px.at(50, 10);
}

TEST_F(LineFrameTest, ProgressIsReportedEveryFrameAndTheEndOnce) {
    tin::test::LogCapture log;
    ScribbleLineFrameNode* canvas = makeCanvas(false);
    ASSERT_TRUE(drainUntil([&] { return recorder.ended > 0; }));
    EXPECT_EQ(canvas->getPattern()->getNextColor(), 2);
    EXPECT_TRUE(log.contains("pre fill number 2"));
    EXPECT_TRUE(log.contains("start      "));
    EXPECT_TRUE(log.contains("middle     "));
    EXPECT_FLOAT_EQ(canvas->getPattern()->getProgress(), 47.0f / 48.0f);
    // The pixel buffer is the region map now; the per-frame callback reports.
    EXPECT_EQ(canvas->getPattern()->getPixelColor(10, 10), tin::Color4B(10, 10, 10, 255));
    EXPECT_EQ(canvas->getPattern()->getPixelColor(40, 10), tin::Color4B(15, 10, 10, 255));
    canvas->getPattern()->loadPercent(0);
    EXPECT_EQ(recorder.percents, 1);
    EXPECT_FLOAT_EQ(recorder.last, 47.0f / 48.0f);
    for (int i = 0; i < 3; ++i) tin::MainQueue::getInstance()->drain();
    EXPECT_EQ(recorder.ended, 1);
}

TEST_F(LineFrameTest, WithoutSegmentationTheEndIsReportedAtOnce) {
    ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(64, 48));
    canvas->setDelegate(&recorder);
    // An image that already is a region map.
    canvas->setPattern(writePicture("map.png", 64, 48,
                                    [](int x, int) {
                                        return x < 32 ? tin::Color4B(10, 10, 10, 255)
                                                      : tin::Color4B(15, 10, 10, 255);
                                    }),
                       false, 10);
    EXPECT_EQ(recorder.ended, 1);
    EXPECT_TRUE(canvas->useBrush(writeSolid("brush6.png", 6, 6, tin::Color4B::WHITE),
                                 Scribble::BrushTypeNormal, 1.0f));
    canvas->useTarget(tin::Color4F(1, 0, 0, 1));
    canvas->paint(world(40, 20));
    canvas->paint(world(20, 20), world(40, 20));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(40, 20), kRed);
    EXPECT_EQ(px.at(31, 20), kClear);
}

TEST_F(LineFrameTest, UnloadablePictureStillEndsAndPaintsNothing) {
    tin::test::LogCapture log;
    ScribbleLineFrameNode* canvas = makeCanvas();  // a good picture first
    FILE* f = std::fopen(dataPath("corrupt.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    for (const std::string& path : {dataPath("corrupt.png"), dataPath("nothing-here.png")}) {
        const int before = recorder.ended;
        canvas->setPattern(path, true, 10);
        EXPECT_EQ(recorder.ended, before);  // asynchronous: from the main loop
        ASSERT_TRUE(drainUntil([&] { return recorder.ended == before + 1; })) << path;
        canvas->setPattern(path, false, 10);
        EXPECT_EQ(recorder.ended, before + 2);
        canvas->paint(world(10, 20));
        canvas->paint(world(20, 20), world(10, 20));
    }
    EXPECT_TRUE(log.contains("strokes paint nothing"));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(10, 20), kWhite);
    EXPECT_EQ(px.at(15, 20), kWhite);
}

TEST_F(LineFrameTest, LineFrameIsReplaced) {
    ScribbleLineFrameNode* canvas = makeCanvas();
    tin::Sprite* first = tin::Sprite::create(dataPath("areas.png"));
    tin::Sprite* second = tin::Sprite::create(dataPath("areas.png"));
    canvas->setLineFrame(first, tin::Vec2(0, 0));
    canvas->setLineFrame(second, tin::Vec2(1, 2));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), canvas);
    EXPECT_EQ(second->getPosition(), tin::Vec2(1, 2));
}

namespace {

int destroyedPatterns(const tin::test::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.message == "Pattern::~Pattern()";
    return n;
}

tin::Color4B grid(int x, int y) {
    return x % 16 == 0 || y % 16 == 0 ? tin::Color4B(0, 0, 0, 255) : tin::Color4B(0, 0, 0, 0);
}

}  // namespace

TEST_F(LineFrameTest, ReplacingThePatternWhileItFillsReportsOnlyTheNewOne) {
    tin::test::LogCapture log;
    const std::string big = writePicture("grid.png", 1024, 768, grid);
    ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(1024, 768));
    canvas->retain();
    canvas->setDelegate(&recorder);
    canvas->setPattern(big, true, 10);
    canvas->setPattern(big, true, 10);
    Pattern* second = canvas->getPattern();
    // The first pattern is gone from the canvas but lives until its fill has ended.
    ASSERT_TRUE(drainUntil([&] {
        tin::AutoreleasePool::getInstance()->clear();  // as at the end of a frame
        return recorder.ended == 1 && destroyedPatterns(log) == 1;
    }));
    for (int i = 0; i < 5; ++i) tin::MainQueue::getInstance()->drain();
    EXPECT_EQ(recorder.ended, 1);
    EXPECT_EQ(canvas->getPattern(), second);
    EXPECT_EQ(second->getNextColor(), 64 * 48);
    canvas->release();
    EXPECT_EQ(destroyedPatterns(log), 2);
}

TEST_F(LineFrameTest, DestroyingTheCanvasWhileItsPictureFillsIsSafe) {
    tin::test::LogCapture log;
    const std::string big = writePicture("grid.png", 1024, 768, grid);
    {
        ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(1024, 768));
        canvas->setDelegate(&recorder);
        canvas->setPattern(big, true, 10);
        tin::AutoreleasePool::getInstance()->clear();  // the canvas goes now
    }
    ASSERT_TRUE(drainUntil([&] { return destroyedPatterns(log) == 1; }));
    EXPECT_EQ(recorder.ended, 0);
}
