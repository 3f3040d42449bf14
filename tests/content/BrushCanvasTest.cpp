// The brush catalog applied to a real line-frame canvas on the headless GL
// context: what is loaded when, the colour sources, stamps and clear().
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Model/TNBrushManager.h"
#include "Model/TNPensColorManager.h"
#include "content/BrushFixture.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

namespace {

using tin::test::Pixel;
using tintest::BrushCanvasTest;
using tintest::goldColour;
using tintest::patternColour;
using tintest::pixelOf;

// The message is compared whole with each captured line, so a change in its wording would turn the
// counts in these tests to zero.
const char* const kLoadLine = "Warning: Dot use this function frequently";

int loads(const tin::test::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.message == kLoadLine ? 1 : 0;
    return n;
}

// Which of the ten 4-unit frames of the stamp atlas a stamp shows.
int stampShape(tin::Sprite* stamp) {
    // The frames lie side by side from x = 0, so an origin of x = 8 gives 8 / 4 + 1 = 3, the third
    // frame.
    return static_cast<int>(stamp->getTextureRect().origin.x) / 4 + 1;
}

// Loads are counted from the log, so a repeated useBrush() or updateBrush() that loaded the tip
// again would show up even though the texture looks the same.
TEST_F(BrushCanvasTest, TheSameRegularBrushAtTheSameZoomLoadsNothingAndZoomPicksTheTipSize) {
    tin::test::LogCapture log;
    const int pencil = brushIndex("pencil");
    brushes->useBrush(pencil);
    EXPECT_EQ(loads(log), 1);
    EXPECT_EQ(brushTexture(), cached(BrushManager::brushTipPath("1", "1")));
    EXPECT_EQ(canvas->getScribble()->getDensity(), 4.0f);
    EXPECT_TRUE(canvas->getScribble()->getSolid());
    brushes->useBrush(pencil);
    brushes->updateBrush();
    EXPECT_EQ(loads(log), 1);

    struct Zoom {
        float scale;
        const char* size;
    };
    // The expected size is 1 / scale to the nearest tenth: 1.6 gives 0.625 and so "0.6", 1.4 gives
    // 0.714 and so "0.7". The neighbours 1.0 and 1.05 share the tip "1".
    const Zoom zooms[] = {{2.0f, "0.5"}, {1.25f, "0.8"}, {1.0f, "1"},   {1.05f, "1"}, {1.1f, "0.9"},
                          {3.0f, "0.3"}, {2.5f, "0.4"},  {1.6f, "0.6"}, {1.4f, "0.7"}};
    // Starts at 1 for the pencil's first load above and ends at 9, since eight of the nine zooms
    // change the size.
    int expectedLoads = 1;
    std::string last = "1";
    for (const Zoom& z : zooms) {
        zoom->setScale(z.scale);
        // The name follows the zoom at once, before updateBrush() has exchanged the texture.
        EXPECT_EQ(brushes->getBrushName(), z.size) << z.scale;
        brushes->updateBrush();
        if (last != z.size) ++expectedLoads;
        last = z.size;
        EXPECT_EQ(loads(log), expectedLoads) << z.scale;
        EXPECT_EQ(brushTexture(), cached(BrushManager::brushTipPath("1", z.size))) << z.scale;
        // Same rounding as the fixture uses when it draws the tips. Adding 0.5 before the cut
        // keeps a product just below 7 from becoming 6.
        const float side = static_cast<float>(static_cast<int>(10 * std::atof(z.size) + 0.5));
        EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), tin::Size(side, side)) << z.scale;
    }
}

TEST_F(BrushCanvasTest, SealRollerAndGoldPenAreAppliedAgainEveryTime) {
    tin::test::LogCapture log;
    // Each useBrush() of the seal takes one draw, the shape. Were a colour drawn too, the 7 would
    // be used up before the second call.
    script = {3, 7};
    const int seal = brushIndex("seal");
    brushes->useBrush(seal);
    ASSERT_NE(brushes->getStamp(true), nullptr);
    EXPECT_EQ(stampShape(brushes->getStamp(true)), 3);
    brushes->useBrush(seal);
    EXPECT_EQ(stampShape(brushes->getStamp(true)), 7);
    EXPECT_EQ(loads(log), 2);

    const int roller = brushIndex("rollerbrush");
    brushes->useBrush(roller);
    EXPECT_EQ(brushes->getStamp(true), nullptr);  // the stamp goes with the seal
    EXPECT_EQ(stampAndRead(), pixelOf(patternColour(1)));
    // Choices count from 0 and images from 1, so choice 4 paints with pattern 5. The useBrush()
    // after it puts the choice on the canvas.
    brushes->setChooseIndex(4);
    brushes->useBrush(roller);
    EXPECT_EQ(stampAndRead(), pixelOf(patternColour(5)));

    const int gold = brushIndex("gold_pen_body");
    brushes->useBrush(gold);
    EXPECT_EQ(stampAndRead(), pixelOf(goldColour(1)));
    brushes->setChooseIndex(10);
    brushes->useBrush(gold);
    EXPECT_EQ(stampAndRead(), pixelOf(goldColour(11)));
    // Two each for the seal, the roller and the gold pen: applying one of these again counts as a
    // load even when it is already the current brush.
    EXPECT_EQ(loads(log), 6);
    // Each keeps its own choice.
    brushes->useBrush(roller);
    EXPECT_EQ(brushes->getChooseIndex(), 4);
    EXPECT_EQ(stampAndRead(), pixelOf(patternColour(5)));
}

// The order of the steps matters: colour 5, chosen with the paintbrush, has to outlast the
// suggestion and all the brushes without a list colour until the pencil picks it up at the end.
TEST_F(BrushCanvasTest, ColourSourcesOfTheListTheSuggestionTheEraserAndTheRainbow) {
    const int paintbrush = brushIndex("paintbrush");
    brushes->useBrush(paintbrush);
    EXPECT_FALSE(canvas->getScribble()->getSolid());
    EXPECT_EQ(canvas->getScribble()->getStepMax(), 4.5f);
    EXPECT_EQ(canvas->getScribble()->getStepMin(), 0.0f);
    EXPECT_EQ(stampAndRead(), pixelOf(brushes->getColors()[0]));
    // No useBrush() follows: setColor() recolours the brush that is on the canvas.
    brushes->setColor(5);
    EXPECT_EQ(stampAndRead(), pixelOf(brushes->getColors()[5]));

    EXPECT_TRUE(brushes->useSuggestColor(tin::Color3B(12, 200, 99)));
    EXPECT_EQ(stampAndRead(), (Pixel{12, 200, 99, 255}));
    EXPECT_EQ(brushes->getColorIndex(), 5);  // a suggestion is not a choice of the list

    const int eraser = brushIndex("eraser");
    brushes->useBrush(eraser);
    EXPECT_EQ(stampAndRead(), (Pixel{255, 255, 255, 255}));
    // The return value tells the caller whether the suggestion was taken. The stamp after it shows
    // that a refusal also leaves the paint alone.
    EXPECT_FALSE(brushes->useSuggestColor(tin::Color3B(12, 200, 99)));
    EXPECT_EQ(stampAndRead(), (Pixel{255, 255, 255, 255}));
    for (const char* name : {"seal", "rollerbrush", "gold_pen_body", "rainbowpen", "chalk"}) {
        brushes->useBrush(brushIndex(name));
        EXPECT_FALSE(brushes->useSuggestColor(tin::Color3B(1, 2, 3))) << name;
    }

    brushes->useBrush(brushIndex("rainbowpen"));
    // The expected colour comes from PensColorManager, because the rainbow pen does not take its
    // colour from the brush list.
    EXPECT_EQ(stampAndRead(), pixelOf(PensColorManager::getColorManager()->getUseColor()));

    // A colour brush comes up in the last colour chosen for a colour brush.
    brushes->useBrush(brushIndex("pencil"));
    EXPECT_EQ(brushes->getColorIndex(), 5);
    // At half opacity the stamp would mix with what earlier brushes left in the middle of the
    // canvas, and the pixel would not equal the list colour.
    canvas->setOpacity(255);  // the pencil paints at half opacity
    EXPECT_EQ(stampAndRead(), pixelOf(brushes->getColors()[5]));
}

TEST_F(BrushCanvasTest, TwoStampsInARowNeverShareAColour) {
    brushes->useBrush(brushIndex("seal"));
    tin::Sprite* stamp = brushes->getStamp(true);
    ASSERT_NE(stamp, nullptr);
    // Draws equal to the last colour are drawn again.
    script = {5, /*colour*/ 0, 0, 9, /*shape*/ 2, /*colour*/ 9, 9, 9, 4};
    // Trace of the script: shape 5, then colours 0 and 0 refused and 9 taken. The next call takes
    // shape 2, refuses 9 three times and takes 4. The same sprite is changed in place, so the
    // pointer stays valid.
    EXPECT_EQ(brushes->getStamp(false), stamp);
    EXPECT_EQ(stampShape(stamp), 5);
    EXPECT_EQ(brushes->getLastStampColor(), 9);
    // The list holds floats and the tint holds bytes, so the expected colour goes through Color4B
    // first.
    EXPECT_EQ(stamp->getColor(),
              tin::Color3B(tin::Color4B(brushes->getColors()[9]).r, tin::Color4B(brushes->getColors()[9]).g,
                           tin::Color4B(brushes->getColors()[9]).b));
    brushes->getStamp(false);
    EXPECT_EQ(stampShape(stamp), 2);
    EXPECT_EQ(brushes->getLastStampColor(), 4);
    // Both bounds are inclusive. A repeated draw uses the full range again, not one narrowed to
    // leave out the last colour.
    const std::pair<int, int> colourDraw{0, static_cast<int>(brushes->getColors().size()) - 1};
    EXPECT_EQ(draws.back(), colourDraw);
    // getStamp(true) changes nothing.
    draws.clear();
    EXPECT_EQ(brushes->getStamp(true), stamp);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(brushes->getLastStampColor(), 4);

    // With the game's own random numbers.
    brushes->setRandom(nullptr);
    std::set<int> shapes;
    int last = brushes->getLastStampColor();
    for (int i = 0; i < 300; ++i) {
        brushes->getStamp(false);
        ASSERT_NE(brushes->getLastStampColor(), last) << i;
        last = brushes->getLastStampColor();
        ASSERT_GE(last, 0);
        ASSERT_LT(last, static_cast<int>(brushes->getColors().size()));
        shapes.insert(stampShape(stamp));
    }
    // With even draws, the chance that one of the ten shapes is missing after 300 stamps is about
    // 10 * 0.9^300, or 2 in 10^13.
    EXPECT_EQ(shapes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Before any colour has been drawn the last index already counts as 0, so the rule against repeats
// shuts out colour 0 for the first stamp as well.
TEST_F(BrushCanvasTest, TheFirstStampIsNeverTintedWithColourZero) {
    brushes->useBrush(brushIndex("seal"));
    // Set after useBrush(), which draws a shape of its own and would otherwise take the first
    // value. Here 1 is the shape, the three zeros are refused and 3 is taken.
    script = {1, 0, 0, 0, 3};
    brushes->getStamp(false);
    EXPECT_EQ(brushes->getLastStampColor(), 3);
}

TEST_F(BrushCanvasTest, GoldAndPatternTexturesDoNotPileUpAsChoicesChange) {
    // Counts gold and pattern images together, so an image of one kind left behind after a switch
    // to the other is noticed too.
    auto cachedChoices = [&] {
        int n = 0;
        for (int k = 1; k <= 12; ++k) {
            n += cached(BrushManager::goldPenPath(k)) ? 1 : 0;
            n += cached(BrushManager::patternPath(k)) ? 1 : 0;
        }
        return n;
    };
    // Taken before any brush is used, so that the limit at the end covers only what this test
    // adds.
    const size_t before = tin::TextureCache::getInstance()->getTextureCount();
    brushes->useBrush(brushIndex("gold_pen_body"));
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 12; ++k) {
            // With the gold pen or the roller, setColor() picks an image instead of a list colour:
            // k = 0 to 11 stands for images 1 to 12.
            brushes->setColor(k);
            ASSERT_EQ(cachedChoices(), 1) << k;
            // Emptied between choices, so that a texture kept alive by nothing but the pool would
            // be gone before the stamp below is read.
            tin::AutoreleasePool::getInstance()->clear();
        }
    }
    EXPECT_EQ(stampAndRead(), pixelOf(goldColour(12)));  // still painting with the one in use
    brushes->useBrush(brushIndex("rollerbrush"));
    brushes->setColor(6);
    EXPECT_EQ(cachedChoices(), 1);
    EXPECT_NE(cached(BrushManager::patternPath(7)), nullptr);
    EXPECT_EQ(stampAndRead(), pixelOf(patternColour(7)));
    brushes->useBrush(brushIndex("pencil"));
    EXPECT_LE(tin::TextureCache::getInstance()->getTextureCount(), before + 3);  // two tips and one pattern
}

TEST_F(BrushCanvasTest, ClearStartsTheNextSceneWithBrushZeroAndTheChoicesAtZero) {
    tin::test::LogCapture log;
    brushes->useBrush(brushIndex("pencil"));
    // The pencil has no choice of its own, so this goes to the shared one. The gold pen's 5 below
    // is stored apart from it.
    brushes->setChooseIndex(7);  // the shared choice
    brushes->setColor(7);
    brushes->useBrush(brushIndex("gold_pen_body"));
    brushes->setChooseIndex(5);
    EXPECT_EQ(brushes->getChooseIndex(), 5);
    brushes->useBrush(brushIndex("seal"));
    ASSERT_NE(brushes->getStamp(true), nullptr);

    brushes->clear();
    EXPECT_EQ(brushes->getCurrentBrush(), 0);
    EXPECT_EQ(brushes->getStamp(true), nullptr);
    // Brush 0 is the pencil, so this reads the shared choice. The gold pen's own choice does not
    // survive, as the end of the test shows.
    EXPECT_EQ(brushes->getChooseIndex(), 7);  // survives
    EXPECT_EQ(brushes->getColorIndex(), 7);
    const int loadsBefore = loads(log);
    brushes->useBrush(0);  // no canvas until the next scene's init: nothing painted
    EXPECT_EQ(loads(log), loadsBefore);

    // clear() dropped the canvas, so init() has to come before useBrush() can paint again.
    brushes->init(canvas);
    brushes->useBrush(0);  // applied again although brush 0 is the current one
    EXPECT_EQ(loads(log), loadsBefore + 1);
    brushes->useBrush(brushIndex("gold_pen_body"));
    EXPECT_EQ(brushes->getChooseIndex(), 0);
    EXPECT_EQ(stampAndRead(), pixelOf(goldColour(1)));
}

TEST_F(BrushCanvasTest, CallerErrorsAreLoggedAndChangeNothing) {
    tin::test::LogCapture log;
    brushes->useBrush(brushIndex("paintbrush"));
    brushes->setColor(3);
    const Pixel before = stampAndRead();
    // The nearest values outside each valid range: -1 and the count itself, for brushes and for
    // colours.
    brushes->useBrush(-1);
    brushes->useBrush(brushes->getBrushCount());
    brushes->setColor(static_cast<int>(brushes->getColors().size()));
    brushes->setColor(-1);
    EXPECT_EQ(brushes->getCurrentBrush(), brushIndex("paintbrush"));
    EXPECT_EQ(brushes->getColorIndex(), 3);
    // stampAndRead() paints anew, so this checks the brush as it now is and not just a pixel left
    // from before.
    EXPECT_EQ(stampAndRead(), before);
    EXPECT_TRUE(log.contains("no brush -1"));
    EXPECT_TRUE(log.contains("no colour 24"));
    // A gold image that does not exist keeps the gold in use.
    brushes->useBrush(brushIndex("gold_pen_body"));
    brushes->setColor(2);
    // Choice 40 asks for gold image 41, while the fixture draws only 1 to 12. The gold of choice
    // 2, image 3, stays.
    brushes->setColor(40);
    EXPECT_EQ(stampAndRead(), pixelOf(goldColour(3)));
}

}  // namespace
