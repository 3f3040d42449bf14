#pragma once
// The GL context of the Java view (a GLSurfaceView): the view creates it,
// makes it current on its GL thread before every call into the game and
// swaps after each frame, so this side only knows the surface's size.
#include "engine/platform/GLContext.h"

namespace tin {

class AndroidGLContext : public GLContext {
public:
    bool makeCurrent() override { return true; }  // the view's GL thread has it current
    void swapBuffers() override {}                // the view swaps after the frame
    Size getFrameSize() const override { return m_size; }
    unsigned getDefaultFramebuffer() const override { return 0; }  // the window surface
    bool isHeadless() const override { return false; }

    void setFrameSize(int width, int height) {
        m_size = Size(static_cast<float>(width), static_cast<float>(height));
    }

private:
    Size m_size{0, 0};
};

}  // namespace tin
