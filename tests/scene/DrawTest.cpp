// What the scene graph draws: sprites with their texture rectangles, flips,
// tints and opacity, colour layers, z-order, clipping by a stencil.
#include "GLSceneFixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace tin;
using tin::test::near;

namespace {

class Draw : public GLSceneTest {};

// Four 8x8 quadrants: red top-left, green top-right, blue bottom-left,
// white bottom-right (in the image, whose top is row 0).
Texture2D* quadrants() {
    return GLSceneTest::texture(16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
        return x < 8 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
    });
}

TEST_F(Draw, SpriteShowsItsTextureUprightAndFlipped) {
    Sprite* sprite = Sprite::createWithTexture(quadrants());
    sprite->setScale(4);  // 64 x 64 on screen
    sprite->setPosition(64, 64);
    scene->addChild(sprite);
    Sprite* flipped = Sprite::createWithTexture(quadrants());
    flipped->setScale(4);
    flipped->setPosition(192, 64);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    scene->addChild(flipped);

    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 48, 80), px(255, 0, 0));      // top left of the sprite
    EXPECT_EQ(at(shot.get(), 80, 80), px(0, 255, 0));      // top right
    EXPECT_EQ(at(shot.get(), 48, 48), px(0, 0, 255));      // bottom left
    EXPECT_EQ(at(shot.get(), 80, 48), px(255, 255, 255));  // bottom right
    EXPECT_EQ(at(shot.get(), 176, 80), px(255, 255, 255));
    EXPECT_EQ(at(shot.get(), 208, 48), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 128, 128), px(0, 0, 0));     // nothing else drawn
    EXPECT_EQ(at(shot.get(), 64 + 33, 64), px(0, 0, 0));  // and no wider than 64
}

TEST_F(Draw, TextureRectTintAndOpacity) {
    Sprite* green = Sprite::createWithTexture(quadrants(), Rect(8, 0, 8, 8));  // the green quadrant only
    green->setAnchorPoint(Vec2::ZERO);
    green->setScale(8);
    scene->addChild(green);
    EXPECT_EQ(green->getContentSize(), Size(8, 8));

    Sprite* tinted = Sprite::createWithTexture(quadrants(), Rect(8, 8, 8, 8));  // white
    tinted->setAnchorPoint(Vec2::ZERO);
    tinted->setPosition(128, 0);
    tinted->setScale(8);
    tinted->setColor(Color3B(255, 128, 0));
    tinted->setOpacity(128);
    scene->addChild(tinted);

    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 10, 10), px(0, 255, 0));
    EXPECT_EQ(at(shot.get(), 60, 60), px(0, 255, 0));
    // Half of (255, 128, 0) over black.
    EXPECT_TRUE(near(at(shot.get(), 150, 30), px(128, 64, 0), 2)) << at(shot.get(), 150, 30);
}

TEST_F(Draw, LaterSiblingsAndHigherZDrawOnTop) {
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    green->setPosition(50, 50);
    blue->setPosition(25, 25);
    scene->addChild(red, 1);
    scene->addChild(green, 1);  // same z, later: over red
    scene->addChild(blue, 0);   // lower z: under both
    LayerColor* under = LayerColor::create(Color4B(255, 255, 0, 255), 30, 30);
    under->setPosition(-10, -10);
    red->addChild(under, -1);  // negative z: below its parent

    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 75, 75), px(0, 255, 0));    // all three overlap
    EXPECT_EQ(at(shot.get(), 30, 30), px(255, 0, 0));    // red over blue
    EXPECT_EQ(at(shot.get(), 120, 120), px(0, 255, 0));  // green over blue
    EXPECT_EQ(at(shot.get(), 30, 140), px(0, 0, 0));
    EXPECT_EQ(at(shot.get(), 5, 5), px(255, 0, 0));  // the child hides under its parent
    EXPECT_EQ(at(shot.get(), 2, 110), px(0, 0, 0));

    red->setLocalZOrder(2);  // now over green
    shot = frame();
    EXPECT_EQ(at(shot.get(), 75, 75), px(255, 0, 0));
}

TEST_F(Draw, ClippingNodeDrawsOnlyWhereTheStencilIs) {
    // A stencil whose left half is opaque and right half transparent.
    Texture2D* halves = texture(
        32, 32, [](int x, int) { return x < 16 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0); });
    Sprite* stencil = Sprite::createWithTexture(halves);
    stencil->setAnchorPoint(Vec2::ZERO);
    stencil->setScale(2);  // 64 x 64 from the clipping node's origin
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(32, 32);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 200));
    scene->addChild(clip);

    // Whole quads by default: the transparent half clips in too.
    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 40, 40), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 90, 40), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 110, 40), px(0, 0, 0));  // beyond the stencil
    EXPECT_EQ(at(shot.get(), 40, 110), px(0, 0, 0));

    clip->setAlphaThreshold(0.5f);
    shot = frame();
    EXPECT_EQ(at(shot.get(), 40, 40), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 90, 40), px(0, 0, 0));  // transparent texels do not count

    clip->setInverted(true);
    shot = frame();
    EXPECT_EQ(at(shot.get(), 40, 40), px(0, 0, 0));
    EXPECT_EQ(at(shot.get(), 90, 40), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 200, 200), px(255, 0, 0));
}

TEST_F(Draw, AStencilWithWideTransparentMarginsStillClipsToItsWholeQuad) {
    // Opaque only in a 4 x 4 square at the middle of 32 x 32 texels.
    Texture2D* dot = texture(32, 32, [](int x, int y) {
        const bool in = x >= 14 && x < 18 && y >= 14 && y < 18;
        return in ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
    Sprite* stencil = Sprite::createWithTexture(dot);
    stencil->setAnchorPoint(Vec2::ZERO);
    stencil->setScale(2);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(32, 32);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 200));
    scene->addChild(clip);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 36, 36), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 92, 92), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 100, 100), px(0, 0, 0));
}

TEST_F(Draw, NestedClippingIntersectsAndLeavesTheRestUnclipped) {
    auto square = [](float x, float y, float size) {
        LayerColor* s = LayerColor::create(Color4B(255, 255, 255, 255), size, size);
        s->setPosition(x, y);
        return s;
    };
    ClippingNode* outer = ClippingNode::create(square(0, 0, 100));
    ClippingNode* inner = ClippingNode::create(square(50, 50, 100));
    inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 256, 256));
    outer->addChild(inner);
    scene->addChild(outer);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 20, 20);
    after->setPosition(200, 10);
    scene->addChild(after, 1);  // drawn after the clipping nodes: not clipped

    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 75, 75), px(0, 255, 0));  // inside both
    EXPECT_EQ(at(shot.get(), 25, 25), px(0, 0, 0));    // outer only
    EXPECT_EQ(at(shot.get(), 125, 125), px(0, 0, 0));  // inner only
    EXPECT_EQ(at(shot.get(), 210, 20), px(0, 0, 255));
}

TEST_F(Draw, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    layer->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 50, 50));
    scene->addChild(layer);
    layer->setVisible(false);
    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 25, 25), px(0, 0, 0));
    EXPECT_EQ(at(shot.get(), 75, 75), px(0, 0, 0));
}

TEST_F(Draw, ShowAllLetterboxesTheDesignArea) {
    director()->setDesignResolutionSize(256, 128, ResolutionPolicy::ShowAll);  // bars above and below
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 256, 128));
    RefPtr<Image> shot = frame();
    EXPECT_EQ(tin::test::pixelAt(shot.get(), 128, 10), px(0, 0, 0));
    EXPECT_EQ(tin::test::pixelAt(shot.get(), 128, 128), px(255, 255, 255));
    EXPECT_EQ(tin::test::pixelAt(shot.get(), 128, 250), px(0, 0, 0));
}

}  // namespace
