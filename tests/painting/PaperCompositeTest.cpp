// The canvas on its own paper: the painting, the paper and the line art
// drawn in one pass give the pixels of the three drawn one over the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Model/v2.0/PaperComposite.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "PaintingFixture.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

using namespace painting;

namespace {

constexpr int kW = 64, kH = 48;
const tin::Color4B kPaper(255, 250, 235, 255);

// Anti-aliased rings over a transparent ground, taller than the canvas so
// that a strip of it lies beyond the canvas above and below.
tin::Color4B rings(int x, int y) {
    // Distance is measured from (30, 28) at pixel centres, and the remainder by 9 repeats the
    // profile. Within 1.5 of 4.5 the ink is full and at 2.5 it is gone: d = 11.5 leaves 2.5, which
    // is 2 away, so ink is 0.5 and alpha 127.
    const float d = std::hypot(x + 0.5f - 30, y + 0.5f - 28);
    const float ink = std::clamp(2.5f - std::fabs(std::fmod(d, 9.0f) - 4.5f), 0.0f, 1.0f);
    return tin::Color4B(20, 10, 40, static_cast<unsigned char>(255 * ink));
}

// Paint of every strength: a colour whose alpha falls from left to right.
tin::Color4B paint(int x, int y) {
    // Over 64 x 48 pixels no cast overflows: red runs from 200 to 59, blue from 0 to 189 and alpha
    // from 255 to 3.
    return tin::Color4B(static_cast<unsigned char>(200 - y * 3), 40, static_cast<unsigned char>(x * 3),
                        static_cast<unsigned char>(255 - x * 4));
}

class PaperCompositeTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        tin::test::GLTest::SetUp();
        root = tin::Node::create();
        root->retain();
        canvas = ScribbleLineFrameNode::create(tin::Size(kW, kH));
        canvas->setDefaultColor(tin::Color4F(0, 0, 0, 0));
        tin::Sprite* painting = tin::Sprite::create(writePicture("paint.png", kW, kH, paint));
        painting->setPosition(kW / 2.0f, kH / 2.0f);
        canvas->getCanvas()->drawNow(painting);
        lineArt = tin::Sprite::create(writePicture("rings.png", kW, 60, rings));
        canvas->setLineFrame(lineArt, tin::Vec2(0, 3));
        // The paper the scene used to lay under the canvas, as a layer.
        paperLayer = tin::LayerColor::create(kPaper, kW, kH);
        paperLayer->setPosition(-kW / 2.0f, -kH / 2.0f);
        // Added ahead of the canvas so that it is drawn beneath it.
        root->addChild(paperLayer);
        root->addChild(canvas);
    }
    void TearDown() override {
        root->release();
        tin::test::GLTest::TearDown();
    }

    // The root drawn into a 160 x 120 target over a blue ground.
    tin::RefPtr<tin::Image> drawn(bool onItsOwnPaper) {
        // One paper at a time: either the canvas gets kPaper and the layer is hidden, or the
        // canvas gets a default colour and the layer shows. With both on, the layer could hide a
        // gap in the one-pass drawing.
        canvas->setPaper(onItsOwnPaper ? kPaper : tin::Color4B());
        paperLayer->setVisible(!onItsOwnPaper);
        tin::RefPtr<tin::RenderTexture> target(tin::RenderTexture::create(160, 120));
        tin::drawIntoTarget(target.get(), root, tin::Color4F(0.1f, 0.2f, 0.7f, 1));
        return tin::test::readBack(target.get());
    }

    int largestDifference() {
        tin::RefPtr<tin::Image> layered = drawn(false), composite = drawn(true);
        int most = 0;
        // Every byte counts, alpha included. One length serves for both images because drawn()
        // uses a target of fixed size.
        for (size_t i = 0; i < layered->getDataLen(); ++i)
            most = std::max(most, std::abs(layered->getData()[i] - composite->getData()[i]));
        return most;
    }

    tin::Node* root = nullptr;
    ScribbleLineFrameNode* canvas = nullptr;
    tin::Sprite* lineArt = nullptr;
    tin::LayerColor* paperLayer = nullptr;
};

}  // namespace

TEST_F(PaperCompositeTest, TexelOnPixelItGivesTheSamePixelsAsTheThreeLayers) {
    // The middle of the 160 x 120 target: the 64 x 48 canvas then covers x 48 to 112 and y 36 to
    // 84, whole pixels, so no sample falls between texels and the match must be exact.
    root->setPosition(80, 60);
    EXPECT_EQ(largestDifference(), 0);
}

TEST_F(PaperCompositeTest, ZoomedAndMovedItDiffersByAtMostTheRoundingOfAFilteredSample) {
    root->setPosition(77.3f, 58.6f);
    root->setScale(1.7f);
    EXPECT_LE(largestDifference(), 2);
}

TEST_F(PaperCompositeTest, TheTexturesAreSampledNearestOnlyWhileTheyLieTexelOnPixel) {
    // Held by reference because the last check reads this texture after the canvas has gone. The
    // painting's texture is a bare pointer, so filters() must not be called from then on.
    tin::RefPtr<tin::Texture2D> lineTexture(lineArt->getTexture());
    tin::Texture2D* painting = canvas->getCanvas()->getTexture();
    auto filters = [&] { return std::make_pair(painting->getMinFilter(), lineTexture->getMagFilter()); };
    const auto nearest = std::make_pair(tin::Texture2D::Filter::Nearest, tin::Texture2D::Filter::Nearest);
    const auto linear = std::make_pair(tin::Texture2D::Filter::Linear, tin::Texture2D::Filter::Linear);
    root->setPosition(80, 60);
    drawn(true);
    EXPECT_EQ(filters(), nearest);
    root->setPosition(80.5f, 60);
    drawn(true);
    EXPECT_EQ(filters(), linear);
    root->setPosition(80, 60);
    drawn(true);
    EXPECT_EQ(filters(), nearest);
    // The canvas gone, the line art (which others may show) filters again.
    root->removeAllChildren();
    // Removing the children gives up the root's references; emptying the pool gives up those left
    // from create(). From here the fixture's canvas, lineArt and paperLayer pointers must not be
    // used, and TearDown touches just the root.
    tin::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(lineTexture->getMagFilter(), tin::Texture2D::Filter::Linear);
}

TEST_F(PaperCompositeTest, WhatOnePassCannotShowIsDrawnLayerByLayerOnThePaper) {
    root->setPosition(80, 60);
    lineArt->setOpacity(200);
    EXPECT_EQ(largestDifference(), 0);
    // Opacity goes back to full so that the turn alone is tested next. Both sides of the 64 x 60
    // picture are even, so a quarter turn keeps its edges on whole pixels and the difference can
    // still be 0.
    lineArt->setOpacity(255);
    lineArt->setRotation(90);
    EXPECT_EQ(largestDifference(), 0);
}

TEST_F(PaperCompositeTest, OnlyPlainSpritesSquareToEachOtherAreComposited) {
    PaperComposite composite;
    tin::Renderer* renderer = tin::Renderer::getInstance();
    tin::Sprite* painting = canvas->getCanvas()->getSprite();
    const tin::Mat4 at = tin::Mat4::translation(10, 10, 0);
    // A difference in scale is accepted. Each call after it changes one thing that must be
    // refused: a turn of 0.3 radians, a paper with alpha 254, a tinted line art.
    EXPECT_TRUE(composite.queue(renderer, painting, at, lineArt, at * tin::Mat4::scaling(2, 2, 1), kPaper));
    EXPECT_FALSE(composite.queue(renderer, painting, at, lineArt, at * tin::Mat4::rotationZ(0.3f), kPaper));
    EXPECT_FALSE(composite.queue(renderer, painting, at, lineArt, at, tin::Color4B(255, 255, 255, 254)));
    lineArt->setColor(tin::Color3B(255, 0, 0));
    EXPECT_FALSE(composite.queue(renderer, painting, at, lineArt, at, kPaper));
    // Draws what the accepted call queued while the composite, a local, still exists, so nothing
    // is left waiting on the shared renderer.
    renderer->render();
}
