#pragma once
// Drives tintaro.hosttest.HostShim (the stand-in for the game's GL view)
// from the test: everything reaches the game through the Java host's
// classes and the natives, on this thread (the test's GL thread).
// Positions are given in design units and sent as the view's pixels.
#ifndef TIN_JNI_TEST_SKIP
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace hosttest {

constexpr float kFrameTime = 1.0f / 60.0f;

class HostDriver {
public:
    HostDriver();
    // onCreate: library, doubles, writable folder (false when refused).
    bool create(const std::string& writablePath);
    // A new surface and context; the renderer's created + changed.
    bool surface(int width, int height);
    void loseSurface();
    // The same surface reported at another size, as the view does when the
    // navigation bar hides or the phone turns.
    void resize(int width, int height);
    void frames(int count);
    void seconds(float s) { frames(static_cast<int>(s / kFrameTime + 0.5f)); }
    void down(int id, const tin::Vec2& design);
    void up(int id, const tin::Vec2& design);
    void move(const std::vector<std::pair<int, tin::Vec2>>& pointers);
    void cancel(const std::vector<std::pair<int, tin::Vec2>>& pointers);
    void tap(const tin::Vec2& design);
    void drag(const tin::Vec2& from, const tin::Vec2& to, float seconds);
    void back();
    void pause();
    void resume();
    int endedCalls();
    // The surface, RGBA, row 0 at the top.
    std::vector<unsigned char> pixels(int* width, int* height);
    std::vector<std::string> soundCalls();

private:
    void pointers(const char* method, const std::vector<std::pair<int, tin::Vec2>>& points);
    jclass m_shim;
    jclass m_sound;
};

}  // namespace hosttest
#endif
