#pragma once
// One headless GL ES context per test program, made on first use and kept
// until the process ends (a context per test would cost seconds).
//
//   class MyTest : public tin::test::GLTest {};
//   TEST_F(MyTest, Draws) { ... }            // context current, state cache reset
//
// GLTest::SetUp fails the test (it does not skip it) when no headless
// context can be made: a machine without EGL cannot pass GL tests.
//
// The screen viewport is the whole 256 x 256 screen after SetUp. The
// Director, when first used (the first Node made), sets the viewport for its
// own frame and design size: tests that draw through the Director call
// Director::getInstance()->setGLContext(context) themselves; tests that draw
// on the screen by hand set Renderer::setScreenViewport again.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace tin::test {

constexpr int kTestScreenWidth = 256;
constexpr int kTestScreenHeight = 256;

// The shared context (current), or nullptr when none can be made.
inline GLContext* sharedGLContext() {
    static GLContext* context = GLContext::createHeadless(kTestScreenWidth, kTestScreenHeight).release();
    if (context) context->makeCurrent();
    return context;
}

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = sharedGLContext();
        ASSERT_NE(context, nullptr) << "no headless GL ES 2.0 context (EGL surfaceless / Mesa)";
        Renderer::getInstance()->initGL(*context);
    }
    void TearDown() override {
        // Leave nothing queued or pooled for the next test.
        Renderer::getInstance()->render();
        AutoreleasePool::getInstance()->clear();
    }
    GLContext* context = nullptr;
};

// The four bytes of pixel (x, y) of an image, y from the top.
struct Pixel {
    unsigned char r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
inline Pixel pixelAt(const Image* image, int x, int y) {
    unsigned char p[4];
    image->getPixel(x, y, p);
    return Pixel{p[0], p[1], p[2], p[3]};
}
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
// True when every channel is within `tolerance` of the expected value.
inline bool near(const Pixel& p, const Pixel& q, int tolerance) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(p.r, q.r) && close(p.g, q.g) && close(p.b, q.b) && close(p.a, q.a);
}

// What `target` holds (its queued draws run first), owned by the pointer.
inline RefPtr<Image> readBack(RenderTexture* target) {
    Image* image = target->newImage();
    RefPtr<Image> owned(image);
    if (image) image->release();
    return owned;
}

// `node` drawn alone into a fresh width x height target cleared to `background`.
inline RefPtr<Image> drawAlone(Node* node, int width, int height, const Color4F& background) {
    RefPtr<RenderTexture> target(RenderTexture::create(width, height));
    target->beginWithClear(background.r, background.g, background.b, background.a);
    node->visit(Renderer::getInstance(), Mat4());
    target->end();
    return readBack(target.get());
}

}  // namespace tin::test
