// Render targets: what is cleared and drawn into them reads back exactly,
// in the right orientation, blended as premultiplied colours; saving goes
// through the same read-back.
#include <gtest/gtest.h>

#include <fstream>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/RenderTexture.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace tin;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;
using tin::test::readBack;

namespace {

// Draws flat quads into small off-screen targets and compares single pixels of the read-back image
// with values worked out by hand. Work placed between beginWithClear or begin and end is queued on
// the shared Renderer, and reading back or saving has to run that queue first, so most tests never
// call render() themselves. Quads are placed with y up while image rows count from the top, so
// expected rows are flipped. The GLTest base supplies the context that the screen capture needs.
class RenderTextureTest : public tin::test::GLTest {};

}  // namespace

TEST_F(RenderTextureTest, ClearedAndDrawnPixelsReadBackExactly) {
    RefPtr<RenderTexture> target(RenderTexture::create(40, 30));
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 1, 1);  // opaque blue
    // A flat red quad over the top-left 10x5 (y up: rows 25..29 of the target).
    queueQuad({Rect(0, 25, 10, 5), Color4B(255, 0, 0, 255)});
    target->end();
    Renderer::getInstance()->render();

    RefPtr<Image> image = readBack(target.get());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), 40);
    ASSERT_EQ(image->getHeight(), 30);
    // Row 0 of the image is the top of the target.
    EXPECT_EQ(pixelAt(image.get(), 0, 0), (Pixel{255, 0, 0, 255}));
    // Column 9 and row 4 are the last red ones: the quad's lowest row, y = 25, becomes 30 - 1 - 25
    // = 4. The next two probes step one pixel right and one pixel down, so an offset of a single
    // pixel fails the test.
    EXPECT_EQ(pixelAt(image.get(), 9, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image.get(), 10, 4), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image.get(), 9, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image.get(), 39, 29), (Pixel{0, 0, 255, 255}));
}

TEST_F(RenderTextureTest, NewTargetIsTransparentAndClearReplacesEverything) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8));
    // Read before any clear or draw, so the zeros have to come from create itself.
    RefPtr<Image> fresh = readBack(target.get());
    EXPECT_EQ(pixelAt(fresh.get(), 3, 3), (Pixel{0, 0, 0, 0}));
    target->clear(1, 1, 1, 1);
    target->clear(0.2f, 0.4f, 0.6f, 1.0f);
    RefPtr<Image> cleared = readBack(target.get());
    // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153; nothing of the white clear may remain. The
    // tolerance of 1 allows for rounding.
    EXPECT_TRUE(tin::test::near(pixelAt(cleared.get(), 7, 7), Pixel{51, 102, 153, 255}, 1));
}

TEST_F(RenderTextureTest, PremultipliedBlendingComposesOver) {
    RefPtr<RenderTexture> target(RenderTexture::create(4, 4));
    target->beginWithClear(1, 1, 1, 1);
    // Premultiplied half-transparent red: (128, 0, 0, 128).
    queueQuad({Rect(0, 0, 4, 4), Color4B(128, 0, 0, 128), nullptr, nullptr, nullptr,
               BlendFunc::ALPHA_PREMULTIPLIED});
    target->end();
    // Over white: red 128 + 255 * (1 - 128/255) = 255, green/blue 127.
    RefPtr<Image> over = readBack(target.get());
    // Alpha composes by the same formula, 128 + 255 * (127/255) = 255, so an opaque target stays
    // opaque.
    EXPECT_TRUE(tin::test::near(pixelAt(over.get(), 1, 1), Pixel{255, 127, 127, 255}, 1))
        << pixelAt(over.get(), 1, 1);

    // Onto transparent the target keeps premultiplied colours; the read-back
    // Image is straight alpha again.
    target->beginWithClear(0, 0, 0, 0);
    queueQuad({Rect(0, 0, 4, 4), Color4B(64, 32, 0, 128)});
    target->end();
    RefPtr<Image> straight = readBack(target.get());
    // The read-back divides by alpha: 64 * 255 / 128 = 127.5 and 32 * 255 / 128 = 63.75, hence 128
    // and 64 within 1.
    EXPECT_TRUE(tin::test::near(pixelAt(straight.get(), 2, 2), Pixel{128, 64, 0, 128}, 1))
        << pixelAt(straight.get(), 2, 2);

    // Blending off replaces.
    target->begin();
    // Covers columns 0 and 1 only. The plain begin() clears nothing, so the right half must still
    // hold the previous colour.
    queueQuad({Rect(0, 0, 2, 4), Color4B(0, 255, 0, 10), nullptr, nullptr, nullptr, BlendFunc::DISABLE});
    target->end();
    RefPtr<Image> replaced = readBack(target.get());
    // Blending would have left an alpha of about 10 + 128 * (245/255) = 133. Colour is not
    // compared here, because a green of 255 above an alpha of 10 has no straight-alpha equivalent.
    EXPECT_EQ(pixelAt(replaced.get(), 0, 0).a, 10);
    EXPECT_TRUE(tin::test::near(pixelAt(replaced.get(), 3, 0), Pixel{128, 64, 0, 128}, 1));
}

TEST_F(RenderTextureTest, DrawsOutsideBeginEndGoToTheScreen) {
    Renderer* renderer = Renderer::getInstance();
    renderer->clearScreen(Color4F(0, 0, 0, 1));
    // One unit per screen pixel, y up. The target's begin and end must put this projection back,
    // or the second screen quad would land elsewhere.
    renderer->pushProjection(
        Mat4::orthographic(0, tin::test::kTestScreenWidth, 0, tin::test::kTestScreenHeight, -1, 1));
    RefPtr<RenderTexture> target(RenderTexture::create(16, 16));
    queueQuad({Rect(0, 0, 8, 8), Color4B(0, 255, 0, 255)});  // screen, before
    target->beginWithClear(1, 0, 0, 1);
    target->end();
    queueQuad({Rect(8, 0, 8, 8), Color4B(0, 0, 255, 255)});  // screen, after
    // Popped before the queue runs: the quads must be drawn with the projection in force when they
    // were queued, not when they are rendered.
    renderer->popProjection();
    renderer->render();
    EXPECT_EQ(renderer->getProjectionDepth(), 0u);

    RefPtr<Image> screen = captureScreen(*context);
    ASSERT_TRUE(screen);
    int bottom = tin::test::kTestScreenHeight - 1;
    EXPECT_EQ(pixelAt(screen.get(), 2, bottom), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(screen.get(), 10, bottom), (Pixel{0, 0, 255, 255}));
    // Neither quad reaches column 20, so black here shows that the target's red clear did not
    // spill onto the screen.
    EXPECT_EQ(pixelAt(screen.get(), 20, bottom), (Pixel{0, 0, 0, 255}));
    RefPtr<Image> image = readBack(target.get());
    EXPECT_EQ(pixelAt(image.get(), 5, 5), (Pixel{255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, NestedTargetsRestoreTheOuterOne) {
    RefPtr<RenderTexture> outer(RenderTexture::create(8, 8));
    RefPtr<RenderTexture> inner(RenderTexture::create(4, 4));
    outer->beginWithClear(0, 0, 0, 1);
    // Begun while the outer target is still open, so each end() has to return to whichever target
    // was active before its begin.
    inner->beginWithClear(1, 1, 0, 1);
    queueQuad({Rect(0, 0, 2, 2), Color4B(255, 0, 0, 255)});
    inner->end();
    // Back in the outer target, with its projection: covers its left half.
    queueQuad({Rect(0, 0, 4, 8), Color4B(0, 255, 0, 255)});
    outer->end();
    RefPtr<Image> a = readBack(outer.get());
    RefPtr<Image> b = readBack(inner.get());
    EXPECT_EQ(pixelAt(a.get(), 3, 0), (Pixel{0, 255, 0, 255}));
    // Under the inner target's 4-unit-wide projection the green quad would span the whole width
    // and column 4 would be green too.
    EXPECT_EQ(pixelAt(a.get(), 4, 0), (Pixel{0, 0, 0, 255}));
    // The red quad fills y = 0..1 of the inner target, which are image rows 2 and 3.
    EXPECT_EQ(pixelAt(b.get(), 0, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(b.get(), 3, 0), (Pixel{255, 255, 0, 255}));
}

TEST_F(RenderTextureTest, DepthStencilTargetClipsWithTheStencil) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8, RenderTexture::DepthStencil::Depth24Stencil8));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->hasDepthStencil());
    // The last two arguments clear depth to 1 and stencil to 0. The zero matters: pixels the mask
    // quad misses must fail the later comparison with 1.
    target->beginWithClear(0, 0, 0, 1, 1.0f, 0);
    // Write stencil 1 in the left half without touching the colours...
    Renderer::getInstance()->addCommand([] {
        // State changes go through the queue as commands because the quads are drawn later; set
        // directly, they would all take effect before the first quad.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // Replaces on all three outcomes, so the stencil is written even where a stencil or depth
        // test fails.
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    });
    queueQuad({Rect(0, 0, 4, 8), Color4B::WHITE});
    // ...then draw white everywhere where the stencil is 1.
    Renderer::getInstance()->addCommand([] {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        // The mask is only read from here on, so the second quad must not alter it.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    });
    queueQuad({Rect(0, 0, 8, 8), Color4B::WHITE});
    // Switched off again inside the queue, after the last masked quad, so that later draws in this
    // context are not clipped.
    Renderer::getInstance()->addCommand([] { glDisable(GL_STENCIL_TEST); });
    target->end();
    RefPtr<Image> image = readBack(target.get());
    EXPECT_EQ(pixelAt(image.get(), 1, 1), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(image.get(), 6, 1), (Pixel{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, SavesPngAndJpegThatDecodeToWhatWasDrawn) {
    RefPtr<RenderTexture> target(RenderTexture::create(20, 10));
    target->beginWithClear(0, 0, 0, 0);
    queueQuad({Rect(0, 5, 10, 5), Color4B(255, 128, 0, 255)});  // top-left
    // Blue equals alpha, so the straight colour is exactly 100 * 255 / 100 = 255 and can be
    // compared without a tolerance.
    queueQuad({Rect(10, 0, 10, 5), Color4B(0, 0, 100, 100)});   // bottom-right, premultiplied
    target->end();  // not rendered yet: saving must run the queue first
    tin::test::TempFolder folder("tin-rt-save");
    std::string png = folder.file("canvas.png");
    std::string opaque = folder.file("thumb.png");
    std::string jpg = folder.file("gallery.jpg");
    ASSERT_TRUE(target->saveToFile(png, RenderTexture::Format::PNG, true));
    // The last argument decides whether alpha is kept. This overload is given no format, only a
    // file name.
    ASSERT_TRUE(target->saveToFile(opaque, false));
    ASSERT_TRUE(target->saveToFile(jpg, RenderTexture::Format::JPEG, false));

    RefPtr<Image> withAlpha(Image::create());
    ASSERT_TRUE(withAlpha->initWithFile(png));
    EXPECT_TRUE(withAlpha->hasAlpha());
    EXPECT_EQ(pixelAt(withAlpha.get(), 0, 0), (Pixel{255, 128, 0, 255}));
    EXPECT_EQ(pixelAt(withAlpha.get(), 19, 9), (Pixel{0, 0, 255, 100}));  // straight alpha in the file
    // The top-right quarter is touched by neither quad and keeps the transparent clear.
    EXPECT_EQ(pixelAt(withAlpha.get(), 19, 0), (Pixel{0, 0, 0, 0}));
    RefPtr<Image> noAlpha(Image::create());
    ASSERT_TRUE(noAlpha->initWithFile(opaque));
    EXPECT_FALSE(noAlpha->hasAlpha());
    EXPECT_EQ(pixelAt(noAlpha.get(), 0, 0), (Pixel{255, 128, 0, 255}));
    RefPtr<Image> jpeg(Image::create());
    ASSERT_TRUE(jpeg->initWithFile(jpg));
    // JPEG is lossy, so only the size is compared, not the pixels.
    EXPECT_EQ(jpeg->getWidth(), 20);
    EXPECT_EQ(jpeg->getHeight(), 10);

    tin::test::LogCapture log;
    // Saving must report failure for a folder that does not exist rather than create it.
    EXPECT_FALSE(target->saveToFile(folder.file("missing/dir/x.png"), true));
    EXPECT_FALSE(target->saveToFile(folder.file("x.gif"), true));
    EXPECT_TRUE(log.contains("x.gif", LogLevel::Error)) << log.joined();
}

TEST_F(RenderTextureTest, InvalidSizesAreRefused) {
    tin::test::LogCapture log;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    // The height is small, so it is the width alone that has to be refused.
    EXPECT_EQ(RenderTexture::create(100000, 4), nullptr);
    EXPECT_TRUE(log.contains("not supported", LogLevel::Error)) << log.joined();
}

// An error some other call left pending belongs to that call: a read-back or
// an upload that follows it still succeeds (and the stale error is logged).
TEST_F(RenderTextureTest, AStaleErrorOfAnotherCallFailsNeitherAReadBackNorAnUpload) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8));
    ASSERT_TRUE(target);
    target->clear(0, 1, 0, 1);
    tin::test::LogCapture log;

    glEnable(0xFFFF);  // GL_INVALID_ENUM, left on the queue
    RefPtr<Image> image(target->newImage());
    ASSERT_TRUE(image) << log.joined();
    // newImage returns a reference the caller owns and the RefPtr holds one of its own. This gives
    // up the first, and the image stays alive for the pixel check.
    image->release();
    EXPECT_EQ(pixelAt(image.get(), 3, 3), (Pixel{0, 255, 0, 255}));

    // Raised a second time because the read-back has already taken the first error off the queue.
    glEnable(0xFFFF);
    const unsigned char white[4 * 4 * 4] = {255};
    RefPtr<Texture2D> texture(Texture2D::create());
    EXPECT_TRUE(texture->initWithData(white, 4, 4, true)) << log.joined();
    // 0x0500 is GL_INVALID_ENUM, the error raised by the bad glEnable.
    EXPECT_TRUE(log.contains("0x0500 left by an earlier call", LogLevel::Warn)) << log.joined();
    // The stale error must be consumed as well as logged, so the next caller starts with an empty
    // error queue.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
