/*
 * Feeds the Director's touch input from a mouse: a held button becomes one lasting finger, a wheel
 * notch a whole gesture within one call.
 */
#include "MouseTouches.h"

#include "engine/app/Director.h"
#include "engine/base/TouchInput.h"

using tin::Vec2;

namespace {

// x 1.15: far enough that a pinch is not mistaken for two fingers panning
// together.
constexpr float kPinchNear = 400.0f;
constexpr float kPinchFar = 460.0f;

tin::TouchInput* touches() {
    return tin::Director::getInstance()->getTouchInput();
}

}  // namespace

void MouseFinger::press(const Vec2& at) {
    if (m_down || touches()->isDown(kMouseFinger)) return;
    m_down = true;
    touches()->touchesBegan({{kMouseFinger, at}});
}

void MouseFinger::move(const Vec2& at) {
    if (m_down) touches()->touchesMoved({{kMouseFinger, at}});
}

void MouseFinger::release(const Vec2& at) {
    // Without an accepted press there is nothing to end, so a touch screen's own finger 0 is left
    // alone.
    if (!m_down) return;
    m_down = false;
    touches()->touchesEnded({{kMouseFinger, at}});
}

void pinchOneNotch(const Vec2& centre, bool spread) {
    float from = spread ? kPinchNear : kPinchFar;
    float to = spread ? kPinchFar : kPinchNear;
    int a = touches()->firstFreeId();
    touches()->touchesBegan({{a, centre - Vec2(from / 2, 0)}});
    // Asked for only after the first finger is down, or the same id would come back. Spreading
    // around x 500 starts at 300 and 700 and ends at 270 and 730.
    int b = touches()->firstFreeId();
    touches()->touchesBegan({{b, centre + Vec2(from / 2, 0)}});
    touches()->touchesMoved({{a, centre - Vec2(to / 2, 0)}, {b, centre + Vec2(to / 2, 0)}});
    touches()->touchesEnded({{a, centre - Vec2(to / 2, 0)}, {b, centre + Vec2(to / 2, 0)}});
}
