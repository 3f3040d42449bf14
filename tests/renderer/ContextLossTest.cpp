// A context lost and made again (as an Android device does on a pause):
// every GL object is made again in the new one, a render target keeps what
// was drawn into it, a texture uploaded from memory keeps its texels, a file
// texture is decoded again, and cached programs draw.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "support/GLTestContext.h"

using namespace tin;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;
using tin::test::readBack;

// The GL driver that fails on purpose (tests/support/glfaults), linked in
// front of the real one: "" passes every call through.
extern "C" bool tinGLFaultSet(const char* choice);

namespace {

class ContextLossTest : public tin::test::GLTest {
protected:
    // What the three kinds of texture show, drawn alone into a fresh target.
    struct Seen {
        Pixel target, memory, file;
    };

    Seen look() {
        Seen seen;
        seen.target = pixelAt(readBack(m_target.get()).get(), 2, 2);
        seen.memory = sample(m_memory.get());
        seen.file = sample(m_file.get());
        return seen;
    }

    Pixel sample(Texture2D* texture) {
        RefPtr<RenderTexture> probe(RenderTexture::create(8, 8));
        probe->beginWithClear(0, 0, 0, 1);
        queueQuad({Rect(0, 0, 8, 8), Color4B::WHITE, texture,
                   GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor)});
        probe->end();
        return pixelAt(readBack(probe.get()).get(), 4, 4);
    }

    // A second context stands in for the one the device makes after the loss;
    // it lives as long as the process (tearing one down ends the display).
    GLContext* otherContext() {
        static GLContext* other =
            GLContext::createHeadless(tin::test::kTestScreenWidth, tin::test::kTestScreenHeight).release();
        context->makeCurrent();  // making it made it current
        return other;
    }

    // The context goes (its contents read back first); `next` is current.
    void switchTo(GLContext* next) {
        GLResource::saveAllBeforeContextLoss();
        next->makeCurrent();
        Renderer::getInstance()->initGL(*next);
        GLResource::restoreAllInNewContext();
        Renderer::getInstance()->initGL(*next);
    }

    RefPtr<RenderTexture> m_target;
    RefPtr<Texture2D> m_memory;
    RefPtr<Texture2D> m_file;
};

TEST_F(ContextLossTest, EveryObjectIsMadeAgainWithItsContents) {
    m_target = RenderTexture::create(8, 8, RenderTexture::DepthStencil::Depth24Stencil8);
    m_target->beginWithClear(0, 0, 1, 1);
    queueQuad({Rect(0, 0, 4, 8), Color4B(255, 0, 0, 255)});  // painted: left half red
    m_target->end();
    const unsigned char green[4 * 4] = {0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255};
    m_memory = Texture2D::create();
    ASSERT_TRUE(m_memory->initWithData(green, 2, 2, true));
    m_file = TextureCache::getInstance()->addImage(std::string(TIN_TEST_DATA_DIR) + "/particles/dot8.png");
    ASSERT_TRUE(m_file);
    const Seen before = look();
    EXPECT_EQ(before.target, (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(before.memory, (Pixel{0, 200, 0, 255}));

    GLContext* next = otherContext();
    ASSERT_NE(next, nullptr);
    switchTo(next);
    EXPECT_NE(m_target->getFramebuffer(), 0u);
    const Seen after = look();
    EXPECT_EQ(after.target, before.target) << "the painting of the render target";
    EXPECT_EQ(after.memory, before.memory) << "the texels uploaded from memory";
    EXPECT_EQ(after.file, before.file) << "the texture decoded from its file again";

    // Drawing still works in the restored target, and the way back (to the
    // context the other tests use) keeps everything too.
    m_target->begin();
    queueQuad({Rect(4, 0, 4, 8), Color4B(255, 255, 0, 255)});
    m_target->end();
    switchTo(context);
    RefPtr<Image> back = readBack(m_target.get());
    EXPECT_EQ(pixelAt(back.get(), 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(back.get(), 6, 2), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(look().memory, before.memory);
    TextureCache::getInstance()->removeTexture(m_file.get());
}

// What a colour quad drawn with the built-in colour program leaves in a
// cleared target.
Pixel drawnWithTheColourProgram() {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 8));
    target->beginWithClear(0, 0, 1, 1);
    queueQuad({Rect(0, 0, 8, 8), Color4B(255, 0, 0, 255)});
    target->end();
    return pixelAt(readBack(target.get()).get(), 4, 4);
}

TEST_F(ContextLossTest, ABuiltInProgramTheOldContextCouldNotBuildIsBuiltInTheNewOne) {
    GLContext* next = otherContext();
    ASSERT_NE(next, nullptr);
    GLProgramCache* cache = GLProgramCache::getInstance();
    cache->purge();
    ASSERT_TRUE(tinGLFaultSet("link"));  // the next link fails, once
    EXPECT_EQ(drawnWithTheColourProgram(), (Pixel{0, 0, 255, 255})) << "the program failed: nothing drawn";
    ASSERT_TRUE(tinGLFaultSet(""));
    EXPECT_EQ(cache->getGLProgram(GLProgramCache::kPositionColor), nullptr)
        << "in the same context a failed built-in is not built again at every draw";

    switchTo(next);
    EXPECT_NE(cache->getGLProgram(GLProgramCache::kPositionColor), nullptr);
    EXPECT_EQ(drawnWithTheColourProgram(), (Pixel{255, 0, 0, 255}));
    switchTo(context);
    EXPECT_EQ(drawnWithTheColourProgram(), (Pixel{255, 0, 0, 255}));
}

}  // namespace
