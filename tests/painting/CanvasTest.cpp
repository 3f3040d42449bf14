// The plain canvas and painter: stamps through the brush shader into the
// render target, spacing along segments, edges, brush and target set-up.
#include <gtest/gtest.h>

#include <cmath>

#include "Model/v2.0/ScribbleNode.h"
#include "PaintingFixture.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

using namespace painting;

namespace {

class CanvasTest : public tin::test::GLTest {
protected:
    // A 64 x 48 canvas (world (0, 0) is its centre), an opaque white brush of
    // the given size and an opaque red target over the whole canvas.
    ScribbleNode* makeCanvas(int brush) {
        ScribbleNode* canvas = ScribbleNode::create(tin::Size(64, 48));
        EXPECT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->useBrush(
            writeSolid("brush" + std::to_string(brush) + ".png", brush, brush, tin::Color4B::WHITE),
            Scribble::BrushTypeNormal, 1.0f));
        EXPECT_TRUE(canvas->useTarget(writeSolid("red.png", 64, 48, tin::Color4B(255, 0, 0, 255))));
        return canvas;
    }
    static tin::Vec2 world(float x, float y) { return tin::Vec2(x - 32, y - 24); }
};

}  // namespace

TEST_F(CanvasTest, OneStampLandsCentredOnThePoint) {
    ScribbleNode* canvas = makeCanvas(4);
    canvas->paint(world(20, 10));
    CanvasPixels px(canvas->getCanvas());
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 18 && x < 22 && y >= 8 && y < 12;
            EXPECT_EQ(px.at(x, y), inside ? kRed : kClear) << x << "," << y;
        }
}

TEST_F(CanvasTest, PointsOnTheEdgesArePaintedAndPointsBeyondAreDropped) {
    ScribbleNode* canvas = makeCanvas(4);
    canvas->paint(
        std::vector<tin::Vec2>{world(64, 10), world(10, 48), world(0, 0), world(65, 30), world(30, -1)});
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(63, 10), kRed);    // right edge
    EXPECT_EQ(px.at(10, 47), kRed);    // top edge
    EXPECT_EQ(px.at(0, 0), kRed);      // bottom-left corner
    EXPECT_EQ(px.at(63, 30), kClear);  // one unit beyond the right edge: no stamp at all
    EXPECT_EQ(px.at(30, 0), kClear);
}

TEST_F(CanvasTest, FixedSpacingStampsEveryStepAndNotTheEndPoint) {
    // Brush 2 wide, density 1: spacing 2. From x = 10 to 20: stamps at 10..18.
    ScribbleNode* canvas = makeCanvas(2);
    canvas->setDensity(1.0f);
    canvas->paint(world(10, 20), world(20, 20));
    CanvasPixels px(canvas->getCanvas());
    for (int x = 8; x <= 21; ++x) EXPECT_EQ(px.at(x, 20), x >= 9 && x <= 18 ? kRed : kClear) << x;
    // Ends that coincide paint nothing.
    ScribbleNode* other = makeCanvas(2);
    other->paint(world(30, 30), world(30, 30));
    other->setSolid(false);
    other->paint(world(30, 30), world(30, 30));
    CanvasPixels none(other->getCanvas());
    EXPECT_EQ(none.at(30, 30), kClear);
    EXPECT_EQ(none.at(29, 29), kClear);
}

TEST_F(CanvasTest, VariableSpacingLeavesGapsWhereTheStepsGrow) {
    // A 2-unit brush, steps 2 to 4.5 on a 40-unit segment: every stamp's
    // centre is painted, and the wide middle steps leave gaps.
    ScribbleNode* canvas = makeCanvas(2);
    canvas->setSolid(false);
    canvas->paint(world(5, 5), world(45, 5));
    CanvasPixels px(canvas->getCanvas());
    for (const Scribble::BrushPoint& p :
         canvas->getScribble()->interpolate(tin::Vec2(5, 5), tin::Vec2(45, 5), 2.0f, 4.5f)) {
        const int x = static_cast<int>(std::floor(p.pos.x - 0.5f));
        EXPECT_TRUE(px.at(x, 5) == kRed || px.at(x + 1, 5) == kRed) << p.pos.x;
    }
    int painted = 0;
    for (int x = 0; x < 64; ++x) painted += px.at(x, 5) == kRed;
    EXPECT_LT(painted, 36);
    EXPECT_EQ(px.at(4, 5), kRed);
    EXPECT_EQ(px.at(45, 5), kClear);
}

TEST_F(CanvasTest, DegenerateSpacingStillEndsTheStroke) {
    ScribbleNode* canvas = makeCanvas(2);
    // Density 0: the spacing is unbounded, only each segment's start is stamped.
    canvas->setDensity(0.0f);
    canvas->paint(world(10, 10), world(20, 10));
    // Density 8 on a 2-unit brush: spacing 0.25, taken as one unit.
    canvas->setDensity(8.0f);
    canvas->paint(world(10, 20), world(20, 20));
    // Step min and max of 0: one unit.
    canvas->setSolid(false);
    canvas->setStepMin(0.0f);
    canvas->setStepMax(0.0f);
    canvas->paint(world(10, 30), world(20, 30));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(9, 10), kRed);
    EXPECT_EQ(px.at(15, 10), kClear);
    for (int y : {20, 30})
        for (int x = 9; x <= 18; ++x) EXPECT_EQ(px.at(x, y), kRed) << x << "," << y;
}

TEST_F(CanvasTest, BrushSelection) {
    tin::test::LogCapture log;
    ScribbleNode* canvas = makeCanvas(4);
    // An empty or unloadable path keeps the previous brush.
    EXPECT_FALSE(canvas->useBrush("", Scribble::BrushTypeNormal, 1.0f));
    EXPECT_FALSE(canvas->useBrush(dataPath("missing.png"), Scribble::BrushTypeNormal, 1.0f));
    EXPECT_TRUE(log.contains("brush is null"));
    EXPECT_TRUE(log.contains("Warning: Dot use this function frequently"));
    EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), tin::Size(4, 4));
    // Within 0.001 of 1 the image is used unscaled; 0.5 halves it, truncated.
    const std::string big = writeSolid("brush9.png", 9, 9, tin::Color4B::WHITE);
    EXPECT_TRUE(canvas->useBrush(big, Scribble::BrushTypeNormal, 1.0005f));
    EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), tin::Size(9, 9));
    EXPECT_TRUE(canvas->useBrush(big, Scribble::BrushTypeNormal, 0.5f));
    EXPECT_EQ(canvas->getScribble()->getBrush()->getContentSize(), tin::Size(4, 4));
    canvas->paint(world(20, 20));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(18, 18), kRed);
    EXPECT_EQ(px.at(21, 21), kRed);
    EXPECT_EQ(px.at(22, 20), kClear);
}

TEST_F(CanvasTest, BlendFunctionFollowsTypeAndTheFlagAtTheTimeOfTheCall) {
    ScribbleNode* canvas = makeCanvas(4);
    Scribble* painter = canvas->getScribble();
    struct Case {
        Scribble::BrushType type;
        tin::BlendFunc blend;
    } cases[] = {
        {Scribble::BrushTypePremultiplied, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {Scribble::BrushTypeAlphaBlend, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {Scribble::BrushTypeAlphaMask, {GL_ZERO, GL_SRC_ALPHA}},
        {static_cast<Scribble::BrushType>(7), {GL_ZERO, GL_SRC_ALPHA}},  // stored, blend unchanged
        {Scribble::BrushTypeNormal, {GL_ONE, GL_ZERO}},
    };
    for (const Case& c : cases) {
        painter->setBrushType(c.type);
        EXPECT_EQ(painter->getBrushType(), c.type);
        EXPECT_EQ(painter->getBrush()->getBlendFunc(), c.blend) << c.type;
    }
    painter->setAntiAliasingBrush(true);
    EXPECT_EQ(painter->getBrush()->getBlendFunc(), tin::BlendFunc(GL_ONE, GL_ZERO));
    painter->setBrushType(Scribble::BrushTypeNormal);
    EXPECT_EQ(painter->getBrush()->getBlendFunc(), tin::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(CanvasTest, TargetsAndShaderState) {
    tin::test::LogCapture log;
    ScribbleNode* canvas = makeCanvas(4);
    Scribble* painter = canvas->getScribble();
    // The same texture again keeps the first sprite and its uniforms.
    tin::Sprite* first = painter->getTarget();
    tin::Sprite* again = tin::Sprite::create(dataPath("red.png"));
    painter->setTarget(again);
    EXPECT_EQ(painter->getTarget(), first);
    // addTarget twice keeps the first sprite and its position.
    const std::string green = writeSolid("green.png", 64, 48, tin::Color4B(0, 255, 0, 255));
    EXPECT_TRUE(canvas->addTarget(green, tin::Vec2(1, 2)));
    EXPECT_TRUE(canvas->addTarget(green, tin::Vec2(5, 6)));
    EXPECT_TRUE(canvas->useTarget(green));
    EXPECT_EQ(painter->getTarget()->getPosition(), tin::Vec2(1, 2));
    EXPECT_FALSE(canvas->addTarget(dataPath("missing.png")));
    // An alpha test value out of range is reported and applied.
    painter->setBrushAlphaTestValue(1.5f);
    EXPECT_TRUE(log.contains("Apha value must in [0.0,1.0]"));
    EXPECT_TRUE(log.contains("Assert failed"));
    // A brush alpha test of 1.5 discards every texel.
    canvas->paint(world(10, 10));
    painter->setBrushAlphaTestValue(0.0f);
    // Fade mode paints the fade colour (0, 0, 0, 1 - rate).
    canvas->setBrushSolid(false, 0.0f);
    canvas->paint(world(40, 20));
    canvas->setBrushSolid(true, 1.0f);
    canvas->setOpacity(255);
    canvas->paint(world(20, 30));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(10, 10), kClear);
    EXPECT_EQ(px.at(40, 20), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(px.at(20, 30), (Pixel{0, 255, 0, 255}));
}

TEST_F(CanvasTest, ResetMakesTheCanvasTransparentAndStampSpritesAreDrawnAsThemselves) {
    ScribbleNode* canvas = makeCanvas(4);
    canvas->paint(world(10, 10));
    EXPECT_TRUE(canvas->resetCanvas());
    tin::Sprite* stamp = tin::Sprite::create(writeSolid("blue.png", 2, 2, tin::Color4B(0, 0, 255, 255)));
    canvas->paint(stamp, world(30, 30));
    canvas->paint(stamp, world(100, 100));  // off the canvas: moved, not drawn
    EXPECT_EQ(stamp->getPosition(), tin::Vec2(100, 100));
    CanvasPixels px(canvas->getCanvas());
    EXPECT_EQ(px.at(10, 10), kClear);
    EXPECT_EQ(px.at(30, 30), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(px.at(32, 32), kClear);
}
