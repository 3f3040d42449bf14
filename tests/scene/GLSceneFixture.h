#pragma once
// Scenes drawn by the Director on the shared headless context (256 x 256
// pixels, design resolution the same), read back after a frame.
#include <vector>

#include "engine/app/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"

class GLSceneTest : public tin::test::GLTest {
public:
    // A texture of w x h pixels whose texel colours come from `fn(x, y)`,
    // y counted from the top of the image.
    template <typename F>
    static tin::Texture2D* texture(int w, int h, F fn) {
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                tin::Color4B c = fn(x, y);
                unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        tin::RefPtr<tin::Image> image(tin::Image::create());
        image->initWithRawData(rgba.data(), w, h);
        return tin::Texture2D::createWithImage(image.get());
    }

protected:
    void SetUp() override {
        tin::test::GLTest::SetUp();
        director()->reset();
        director()->setGLContext(context);
        director()->setDesignResolutionSize(256, 256, tin::ResolutionPolicy::ShowAll);
        director()->setSteppedMode(1.0f / 60.0f);
        scene = tin::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        tin::test::GLTest::TearDown();
    }

    static tin::Director* director() { return tin::Director::getInstance(); }

    // Draws one frame and returns the screen (row 0 at the top).
    tin::RefPtr<tin::Image> frame() {
        director()->mainLoop();
        return tin::captureScreen(*context);
    }

    // Pixel at design coordinates (origin bottom left).
    static tin::test::Pixel at(const tin::Image* image, int x, int y) {
        return tin::test::pixelAt(image, x, image->getHeight() - 1 - y);
    }

    tin::Scene* scene = nullptr;
};

inline tin::test::Pixel px(unsigned char r, unsigned char g, unsigned char b) {
    return {r, g, b, 255};
}
