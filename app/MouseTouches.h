#pragma once
// A mouse as a touch screen, for the desktop window and the browser page
// alike: the left button is finger 0, a wheel notch a two-finger pinch.
// Positions are design units; each runner converts its own coordinates.
#include "engine/base/Math.h"

constexpr int kMouseFinger = 0;

// Finger 0 while the left button is down. The button is ignored while
// finger 0 is down from elsewhere (a touch screen's own first finger).
class MouseFinger {
public:
    void press(const tin::Vec2& at);
    void move(const tin::Vec2& at);
    void release(const tin::Vec2& at);
    bool isDown() const { return m_down; }
    // Forgotten without an end (the fingers were already let go).
    void forget() { m_down = false; }

private:
    bool m_down = false;
};

// One wheel notch around `centre`: two fingers open from 400 to 460 units
// apart (`spread`, zooming in) or close from 460 to 400.
void pinchOneNotch(const tin::Vec2& centre, bool spread);
