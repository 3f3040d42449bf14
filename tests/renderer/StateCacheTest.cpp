// The GL state cache issues a call only when the state really changes, and
// stays truthful when objects are deleted or outside code changes the state.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/RenderTexture.h"
#include "support/GLTestContext.h"

using namespace tin;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;

namespace {

class StateCacheTest : public tin::test::GLTest {};

RefPtr<Texture2D> flatTexture(Pixel p) {
    const unsigned char rgba[4] = {p.r, p.g, p.b, p.a};
    RefPtr<Texture2D> texture(Texture2D::create());
    texture->initWithData(rgba, 1, 1);
    return texture;
}

// One brush stamp the way the painter does it: begin, draw, end, render now.
void stamp(RenderTexture* target, Texture2D* brush, float x) {
    target->begin();
    queueQuad({Rect(x, 0, 1, 1), Color4B::WHITE, brush});
    target->end();
    Renderer::getInstance()->render();
}

}  // namespace

TEST_F(StateCacheTest, RepeatedStampsIntoOneTargetRebindNothing) {
    RefPtr<RenderTexture> canvas(RenderTexture::create(16, 1));
    canvas->clear(0, 0, 0, 0);
    RefPtr<Texture2D> brush = flatTexture(Pixel{255, 0, 0, 255});
    GLStateCache* cache = GLStateCache::getInstance();
    stamp(canvas.get(), brush.get(), 0);  // the first stamp binds what it needs

    cache->resetCounters();
    for (int i = 1; i < 16; ++i) stamp(canvas.get(), brush.get(), static_cast<float>(i));
    const GLStateCache::Counters& c = cache->getCounters();
    EXPECT_EQ(c.framebufferBinds, 0u);
    EXPECT_EQ(c.viewportCalls, 0u);
    EXPECT_EQ(c.programBinds, 0u);
    EXPECT_EQ(c.textureBinds, 0u);
    EXPECT_EQ(c.activeTextureCalls, 0u);
    EXPECT_EQ(c.blendCalls, 0u);
    EXPECT_EQ(c.bufferBinds, 0u);
    EXPECT_EQ(c.attribArrayCalls, 0u);

    // And the skipped calls lost nothing: all sixteen stamps are there.
    Image* image = canvas->newImage();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixelAt(image, x, 0), (Pixel{255, 0, 0, 255})) << x;
    image->release();
}

TEST_F(StateCacheTest, SwitchingTargetsAndStateCostsOneCallEach) {
    RefPtr<RenderTexture> a(RenderTexture::create(4, 4));
    RefPtr<RenderTexture> b(RenderTexture::create(8, 8));
    RefPtr<Texture2D> red = flatTexture(Pixel{255, 0, 0, 255});
    RefPtr<Texture2D> green = flatTexture(Pixel{0, 255, 0, 255});
    stamp(a.get(), red.get(), 0);
    GLStateCache* cache = GLStateCache::getInstance();
    cache->resetCounters();
    stamp(b.get(), green.get(), 0);
    const GLStateCache::Counters& c = cache->getCounters();
    EXPECT_EQ(c.framebufferBinds, 1u);
    EXPECT_EQ(c.viewportCalls, 1u);
    EXPECT_EQ(c.textureBinds, 1u);
    EXPECT_EQ(c.programBinds, 0u);

    cache->resetCounters();
    queueQuad({Rect(0, 0, 1, 1), Color4B::WHITE, green.get(), nullptr, nullptr, BlendFunc::ADDITIVE});
    b->begin();
    queueQuad({Rect(0, 0, 1, 1), Color4B::WHITE, green.get(), nullptr, nullptr, BlendFunc::ADDITIVE});
    queueQuad({Rect(1, 0, 1, 1), Color4B::WHITE, green.get(), nullptr, nullptr, BlendFunc::DISABLE});
    b->end();
    Renderer::getInstance()->render();
    // Screen, then b: two target switches; blend: func change, then off.
    EXPECT_EQ(c.framebufferBinds, 2u);
    EXPECT_EQ(c.blendCalls, 2u);
}

TEST_F(StateCacheTest, ADeletedTextureNameIsNotTakenForBound) {
    RefPtr<RenderTexture> target(RenderTexture::create(2, 1));
    GLuint oldName = 0;
    {
        RefPtr<Texture2D> red = flatTexture(Pixel{255, 0, 0, 255});
        oldName = red->getName();
        stamp(target.get(), red.get(), 0);
    }
    AutoreleasePool::getInstance()->clear();  // the red texture is gone now
    RefPtr<Texture2D> blue = flatTexture(Pixel{0, 0, 255, 255});
    // GL hands names out again; whether or not it did here, blue must draw.
    SCOPED_TRACE(blue->getName() == oldName ? "name reused" : "new name");
    stamp(target.get(), blue.get(), 1);
    Image* image = target->newImage();
    EXPECT_EQ(pixelAt(image, 1, 0), (Pixel{0, 0, 255, 255}));
    image->release();
}

TEST_F(StateCacheTest, InvalidateRecoversFromOutsideChanges) {
    RefPtr<RenderTexture> target(RenderTexture::create(2, 1));
    RefPtr<Texture2D> white = flatTexture(Pixel{255, 255, 255, 255});
    stamp(target.get(), white.get(), 0);
    // Outside code binds the screen and another program behind the cache...
    glBindFramebuffer(GL_FRAMEBUFFER, context->getDefaultFramebuffer());
    glUseProgram(0);
    glDisableVertexAttribArray(GLProgram::kAttribColor);
    // ...and says so.
    GLStateCache::getInstance()->invalidate();
    stamp(target.get(), white.get(), 1);
    Image* image = target->newImage();
    EXPECT_EQ(pixelAt(image, 1, 0), (Pixel{255, 255, 255, 255}));
    image->release();
}

TEST_F(StateCacheTest, ScreenCaptureHasRowZeroAtTheTop) {
    Renderer* renderer = Renderer::getInstance();
    renderer->clearScreen(Color4F(0, 0, 0, 1));
    renderer->pushProjection(
        Mat4::orthographic(0, tin::test::kTestScreenWidth, 0, tin::test::kTestScreenHeight, -1, 1));
    // A quad at the top-left corner (y up in the projection).
    queueQuad({Rect(0, tin::test::kTestScreenHeight - 4, 4, 4), Color4B(255, 255, 0, 255)});
    renderer->popProjection();
    renderer->render();
    RefPtr<Image> shot = captureScreen(*context);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getWidth(), tin::test::kTestScreenWidth);
    EXPECT_EQ(pixelAt(shot.get(), 0, 0), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 0, 4), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 0, tin::test::kTestScreenHeight - 1), (Pixel{0, 0, 0, 255}));
}
