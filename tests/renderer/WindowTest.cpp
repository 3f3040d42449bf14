// The desktop back end: an SDL2 window with a GL ES 2.0 context. Needs a
// display, so it runs in its own CTest entry under Xvfb (extra.cmake) and is
// skipped in the headless run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "DrawHelpers.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlWindowContext.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/GL.h"

using namespace tin;

TEST(WindowTest, OpensAGles2WindowThatDrawsAndReadsBack) {
    if (!std::getenv("TIN_WINDOW_TEST")) GTEST_SKIP() << "runs under Xvfb (test_renderer_window)";
    std::unique_ptr<GLContext> window = GLContext::createWindow("Tintaro test", 64, 48);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isHeadless());
    ASSERT_TRUE(window->makeCurrent());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version, "OpenGL ES", 9), 0) << version;
    EXPECT_EQ(window->getFrameSize(), Size(64, 48));

    Renderer* renderer = Renderer::getInstance();
    renderer->initGL(*window);
    renderer->clearScreen(Color4F(0, 0, 1, 1));
    renderer->pushProjection(Mat4::orthographic(0, 64, 0, 48, -1, 1));
    tin::test::queueQuad({Rect(0, 44, 8, 4), Color4B(255, 0, 0, 255)});  // top-left
    renderer->popProjection();
    renderer->render();
    RefPtr<Image> shot = captureScreen(*window);
    ASSERT_TRUE(shot);
    unsigned char p[4];
    shot->getPixel(1, 1, p);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
    shot->getPixel(30, 30, p);
    EXPECT_EQ(p[2], 255);
    window->swapBuffers();
    AutoreleasePool::getInstance()->clear();
}
