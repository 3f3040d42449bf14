// A render target shown in the scene graph: what was drawn at its top is at
// the top on screen (its sprite undoes GL's row order), and its colours
// composite over what lies behind as premultiplied alpha.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"
#include "support/GLTestContext.h"

using namespace tin;
using tin::test::kTestScreenHeight;
using tin::test::kTestScreenWidth;
using tin::test::near;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;

namespace {
class RenderTextureNodeTest : public tin::test::GLTest {};
}  // namespace

TEST_F(RenderTextureNodeTest, ShowsTheTargetUprightAndBlendsItOver) {
    RefPtr<RenderTextureNode> canvas(RenderTextureNode::create(16, 16));
    ASSERT_TRUE(canvas);
    // The first node made the Director, which sets the screen viewport for
    // its own frame size; this test draws on the whole test screen.
    Renderer::getInstance()->setScreenViewport(Viewport{0, 0, kTestScreenWidth, kTestScreenHeight});
    ASSERT_NE(canvas->getSprite(), nullptr);
    EXPECT_EQ(canvas->getSprite()->getTexture(), canvas->getTexture());
    canvas->beginWithClear(0, 0, 0, 0);
    queueQuad({Rect(0, 8, 16, 8), Color4B(255, 0, 0, 255)});  // top half opaque red
    queueQuad({Rect(0, 0, 8, 8), Color4B(0, 0, 128, 128)});   // bottom-left half-transparent blue
    canvas->end();
    Renderer* renderer = Renderer::getInstance();
    renderer->render();

    // On a white screen, centred at (32, 32) of the 256 x 256 screen.
    canvas->setPosition(32, 32);
    renderer->clearScreen(Color4F(1, 1, 1, 1));
    renderer->pushProjection(Mat4::orthographic(0, kTestScreenWidth, 0, kTestScreenHeight, -1024, 1024));
    canvas->visit(renderer, Mat4());
    renderer->popProjection();
    renderer->render();
    RefPtr<Image> shot = captureScreen(*context);
    ASSERT_TRUE(shot);
    // Screen rows from the top: the canvas spans y = 24..40 (up) -> rows 216..231.
    int top = kTestScreenHeight - 40, bottom = kTestScreenHeight - 25;
    EXPECT_EQ(pixelAt(shot.get(), 30, top + 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 38, top + 1), (Pixel{255, 0, 0, 255}));
    // Half blue over white: (127, 127, 255).
    EXPECT_TRUE(near(pixelAt(shot.get(), 26, bottom - 1), Pixel{127, 127, 255, 255}, 1))
        << pixelAt(shot.get(), 26, bottom - 1);
    // Transparent parts show the white behind.
    EXPECT_EQ(pixelAt(shot.get(), 38, bottom - 1), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(shot.get(), 30, top - 2), (Pixel{255, 255, 255, 255}));
}

// A stamp whose uniform changes between draws: drawn now, each keeps the
// colour it had; queued, both take the value in force when the queue runs.
TEST_F(RenderTextureNodeTest, DrawNowKeepsEachDrawsUniformValues) {
    RefPtr<GLProgram> program(GLProgram::createWithFragmentSource(
        "#ifdef GL_ES\nprecision highp float;\n#endif\n"
        "uniform vec4 u_colour;\nvoid main() { gl_FragColor = u_colour; }"));
    ASSERT_TRUE(program);
    const unsigned char white[4] = {255, 255, 255, 255};
    RefPtr<Texture2D> texture(Texture2D::create());
    texture->initWithData(white, 1, 1);
    RefPtr<Sprite> stamp(Sprite::createWithTexture(texture.get()));
    stamp->setScale(8);
    stamp->setGLProgramState(GLProgramState::create(program.get()));
    auto stampAt = [&](float x, const Vec4& colour, bool now, RenderTextureNode* canvas) {
        stamp->getGLProgramState()->setUniformVec4("u_colour", colour);
        stamp->setPosition(x, 8);
        if (now) {
            canvas->drawNow(stamp.get());
        } else {
            canvas->begin();
            stamp->visit(Renderer::getInstance(), Mat4::IDENTITY);
            canvas->end();
        }
    };
    const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
    for (bool now : {true, false}) {
        SCOPED_TRACE(now ? "drawn now" : "queued");
        RefPtr<RenderTextureNode> canvas(RenderTextureNode::create(16, 16));
        ASSERT_TRUE(canvas);
        stampAt(4, red, now, canvas.get());
        stampAt(12, green, now, canvas.get());
        Image* image = canvas->newImage();  // runs what is still queued
        EXPECT_EQ(pixelAt(image, 4, 8), now ? (Pixel{255, 0, 0, 255}) : (Pixel{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(image, 12, 8), (Pixel{0, 255, 0, 255}));
        image->release();
    }
}
