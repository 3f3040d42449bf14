// Sprites and widget pictures draw less than their whole quad where the
// texture allows it (no blending over an opaque texture, no transparent
// margins) and still leave the same pixels as the whole quad drawn blended.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GLSceneFixture.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/TexturedQuadCover.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

using namespace tin;

namespace {

// Compares the reduced drawing of sprites and image views with the plain blended quad, and checks
// the texture facts that the reduction rests on. Small generated textures, one with margins and
// one opaque, feed all the tests. The first test renders each case twice and compares pixels, the
// second reads the GL blend state after a frame, and the last two query the texture and call
// narrowToVisible() directly, without rendering a scene.
class DrawCover : public GLSceneTest {};

// 40 x 30 texels, transparent but for an anti-aliased disc of radius 6
// round (25, 12): a picture with wide empty margins.
Texture2D* framedDisc() {
    return GLSceneTest::texture(40, 30, [](int x, int y) {
        // Adding 0.5 measures from the texel's centre. In row 11, texel 19 is about 5.52 from the
        // disc's centre and gets alpha 249, while texel 18 is about 6.52 away and gets 0, so the
        // visible columns start at 19.
        const float d = std::hypot(x + 0.5f - 25, y + 0.5f - 12);
        const auto a = static_cast<unsigned char>(255 * std::clamp(6.5f - d, 0.0f, 1.0f));
        return Color4B(static_cast<unsigned char>(x * 6), 200, static_cast<unsigned char>(y * 8), a);
    });
}

Texture2D* opaqueGradient() {
    return GLSceneTest::texture(20, 20, [](int x, int y) {
        // The factor 12 keeps the ramp within a byte: the last texel gives 19 * 12 = 228.
        return Color4B(static_cast<unsigned char>(x * 12), static_cast<unsigned char>(y * 12), 90, 255);
    });
}

// A busy opaque background for the sprites to blend over.
Sprite* background() {
    Sprite* ground = Sprite::createWithTexture(GLSceneTest::texture(16, 16, [](int x, int y) {
        return Color4B(static_cast<unsigned char>(x * 16), 60, static_cast<unsigned char>(y * 16), 255);
    }));
    ground->setAnchorPoint(Vec2::ZERO);
    // 16 texels at scale 16 cover 256 units each way from the origin, so the sprites placed near
    // the middle have ground under them.
    ground->setScale(16);
    return ground;
}

// Both images must have the same size and format, since only the length of the first bounds the
// loop. The bytes are promoted to int before subtracting, so a negative difference does not wrap.
int largestDifference(const Image* a, const Image* b) {
    int most = 0;
    for (size_t i = 0; i < a->getDataLen(); ++i)
        most = std::max(most, std::abs(a->getData()[i] - b->getData()[i]));
    return most;
}

// Compares each component with an absolute tolerance, because scaling texels to quad units may
// leave rounding errors that an exact comparison would reject.
bool nearRect(const Rect& a, const Rect& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    return near(a.origin.x, b.origin.x) && near(a.origin.y, b.origin.y) && near(a.size.width, b.size.width) &&
           near(a.size.height, b.size.height);
}

struct SpriteCase {
    const char* what;
    // A function rather than a texture, so each rendering builds its own.
    Texture2D* (*texture)();
    Rect texels;  // empty: the whole texture
    bool flipX, flipY;
    float scale, rotation;
    uint8_t opacity;
    BlendFunc blend;
};

TEST_F(DrawCover, SpritesLeaveThePixelsOfTheirWholeQuadDrawnBlended) {
    const SpriteCase cases[] = {
        {"margins", framedDisc, Rect(), false, false, 3, 0, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {"margins flipped", framedDisc, Rect(), true, true, 3, 0, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {"margins scaled 2.37, turned", framedDisc, Rect(), true, false, 2.37f, 30, 255,
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"margins, half opacity", framedDisc, Rect(), false, true, 1.6f, 0, 128,
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"margins of a texture rectangle", framedDisc, Rect(4, 2, 30, 26), true, false, 4, 0, 255,
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"margins added", framedDisc, Rect(), false, false, 3, 0, 255, BlendFunc::ADDITIVE},
        {"opaque", opaqueGradient, Rect(), false, false, 3.3f, 10, 255, BlendFunc::ALPHA_PREMULTIPLIED},
        {"opaque, half opacity", opaqueGradient, Rect(), false, false, 3, 0, 100,
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"opaque added", opaqueGradient, Rect(), false, false, 3, 0, 255, BlendFunc::ADDITIVE},
    };
    // One state serves the whole-quad rendering of every case; the RefPtr keeps it alive while the
    // sprites that use it come and go.
    RefPtr<GLProgramState> plain(GLProgramState::create(
        GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor)));
    for (const SpriteCase& c : cases) {
        RefPtr<Image> shots[2];
        // Pass 0 leaves the sprite its default state and may draw less; pass 1 is the reference.
        // Everything else is rebuilt identically, so a difference can come only from how the quad
        // is drawn.
        for (int whole = 0; whole < 2; ++whole) {
            scene->removeAllChildren();
            scene->addChild(background());
            Texture2D* texture = c.texture();
            Sprite* sprite = c.texels.size.width > 0 ? Sprite::createWithTexture(texture, c.texels)
                                                     : Sprite::createWithTexture(texture);
            // Fractional coordinates put the quad's edges between pixel boundaries, where a
            // narrowed quad with slightly wrong texture coordinates would show.
            sprite->setPosition(127.3f, 121.6f);
            sprite->setScale(c.scale);
            sprite->setRotation(c.rotation);
            sprite->setFlippedX(c.flipX);
            sprite->setFlippedY(c.flipY);
            sprite->setOpacity(c.opacity);
            sprite->setColor(Color3B(255, 220, 160));
            sprite->setBlendFunc(c.blend);
            // The same program through a state of its own draws the whole
            // quad with the sprite's blend, as every sprite did before.
            if (whole) sprite->setGLProgramState(plain.get());
            scene->addChild(sprite);
            shots[whole] = frame();
        }
        // One step in 255 is allowed per byte, for rounding in interpolation and blending.
        EXPECT_LE(largestDifference(shots[0].get(), shots[1].get()), 1) << c.what;
    }
}

TEST_F(DrawCover, AnOpaqueTextureAtFullOpacityIsDrawnWithoutBlending) {
    // Whether the frame's last draw (the only one) blended.
    auto blended = [] {
        // GL keeps the blend switch after the draw, so asking once the loop has returned tells
        // what the last draw used. This works only while the scene holds a single drawn node.
        director()->mainLoop();
        return glIsEnabled(GL_BLEND) == GL_TRUE;
    };
    Sprite* sprite = Sprite::createWithTexture(opaqueGradient());
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    EXPECT_FALSE(blended());
    // One step below full opacity is already enough to need blending, even though the texture
    // itself is opaque.
    sprite->setOpacity(254);
    EXPECT_TRUE(blended());
    // A widget's picture follows the same rule.
    scene->removeAllChildren();
    ui::ImageView* view = ui::ImageView::create();
    view->setTexture(opaqueGradient());
    view->setPosition(Vec2(50, 50));
    scene->addChild(view);
    EXPECT_FALSE(blended());
}

TEST_F(DrawCover, ATextureKnowsItsAlphaOnlyFromTheImageItWasMadeOf) {
    Texture2D* disc = framedDisc();
    EXPECT_FALSE(disc->isOpaque());
    // The bounds hold every texel with alpha above zero: columns 19 to 30 and rows 6 to 17, with y
    // counted from the image's top.
    EXPECT_EQ(disc->getVisibleRect(), Rect(19, 6, 12, 12));
    EXPECT_TRUE(opaqueGradient()->isOpaque());
    // The colour is white throughout, so only alpha can make the visible area empty.
    Texture2D* empty = texture(8, 8, [](int, int) { return Color4B(255, 255, 255, 0); });
    EXPECT_EQ(empty->getVisibleRect().size, Size::ZERO);
    // Texels replaced later, or data that is not an image, are not looked at.
    const std::vector<unsigned char> red(4 * 4 * 4, 255);
    // The new texels are opaque white, yet the visible area widens to the whole texture: after a
    // partial update the old bounds could cut off something newly drawn.
    disc->updateSubImage(0, 0, 4, 4, red.data());
    EXPECT_EQ(disc->getVisibleRect(), Rect(0, 0, 40, 30));
    Texture2D* opaque = opaqueGradient();
    opaque->updateSubImage(0, 0, 4, 4, red.data());
    // False even though old and new texels are all opaque: the answer falls back to the one that
    // keeps blending on.
    EXPECT_FALSE(opaque->isOpaque());
    RefPtr<Texture2D> data(Texture2D::create());
    ASSERT_TRUE(data->initWithData(red.data(), 4, 4, true));
    EXPECT_FALSE(data->isOpaque());
    EXPECT_EQ(data->getVisibleRect(), Rect(0, 0, 4, 4));
}

TEST_F(DrawCover, OnlyAQuadThatLosesHalfItsAreaOrMoreIsNarrowed) {
    Texture2D* disc = framedDisc();  // visible texels (19, 6) to (31, 18)
    // For Whole, the narrowed field repeats the quad, which checks that the call left it
    // untouched.
    struct Case {
        const char* what;
        TexturedRect quad;
        BlendFunc blend;
        Cover cover;
        TexturedRect narrowed;
    };
    // The visible texels grow by one on each side, to (18, 5) with size 14 x 14. At 2 units per
    // texel the upright quad starts at x = 18 * 2 = 36 and, as y points up, at y = 60 - 19 * 2 =
    // 22. Flipping mirrors both: 80 - 32 * 2 = 16 and 5 * 2 = 10. In the mostly visible case 14 *
    // 14 = 196 of 256 texels would remain, too many to narrow. With blending disabled even
    // transparent texels overwrite the target, so nothing may be cut.
    const Case cases[] = {
        {"upright",
         {Rect(0, 0, 80, 60), Rect(0, 0, 40, 30)},
         BlendFunc::ALPHA_PREMULTIPLIED,
         Cover::Narrowed,
         {Rect(36, 22, 28, 28), Rect(18, 5, 14, 14)}},
        {"flipped both ways",
         {Rect(0, 0, 80, 60), Rect(0, 0, 40, 30), true, true},
         BlendFunc::ALPHA_PREMULTIPLIED,
         Cover::Narrowed,
         {Rect(16, 10, 28, 28), Rect(18, 5, 14, 14)}},
        {"mostly visible",
         {Rect(0, 0, 16, 16), Rect(17, 4, 16, 16)},
         BlendFunc::ALPHA_PREMULTIPLIED,
         Cover::Whole,
         {Rect(0, 0, 16, 16), Rect(17, 4, 16, 16)}},
        {"all transparent",
         {Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)},
         BlendFunc::ALPHA_PREMULTIPLIED,
         Cover::Nothing,
         {}},
        {"replacing blend",
         {Rect(0, 0, 80, 60), Rect(0, 0, 40, 30)},
         BlendFunc::DISABLE,
         Cover::Whole,
         {Rect(0, 0, 80, 60), Rect(0, 0, 40, 30)}},
    };
    for (const Case& c : cases) {
        // A copy, because narrowToVisible() changes the quad in place and the cases are const.
        TexturedRect quad = c.quad;
        EXPECT_EQ(narrowToVisible(*disc, c.blend, &quad), c.cover) << c.what;
        // With nothing to draw, the resulting quad has no meaning and is not compared.
        if (c.cover == Cover::Nothing) continue;
        EXPECT_TRUE(nearRect(quad.rect, c.narrowed.rect)) << c.what;
        EXPECT_TRUE(nearRect(quad.texels, c.narrowed.texels)) << c.what;
    }
}

}  // namespace
