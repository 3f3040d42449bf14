#pragma once
// The page's input to engine input, as on a device: touch-screen fingers
// (several at once), the mouse's left button as finger 0, the wheel as a
// two-finger pinch around the pointer, Escape as the back key (the page's
// script turns the browser's back button into the same key). Positions
// are CSS pixels on the canvas, taken through the device pixel ratio to
// framebuffer pixels and then to design units.
#include <map>
#include <utility>
#include <vector>

#include "MouseTouches.h"
#include "engine/base/Math.h"

class PageInput {
public:
    // Registers the html5 callbacks on the canvas (selector) and the window;
    // touches come from the page's own listener (page/pre.js).
    void install(const char* canvas);
    // Fingers cannot stay down across a trip to the background.
    void forgetFingers();

    // One browser touch event: its changed touches (browser identifier,
    // design position). Kinds as the page's script numbers them.
    enum { kTouchStart = 0, kTouchMove = 1, kTouchEnd = 2, kTouchCancel = 3 };
    void touch(int kind, const std::vector<std::pair<long, tin::Vec2>>& points);

private:
    friend struct PageInputCallbacks;
    MouseFinger m_mouse;
    // The browser's touch identifiers to the engine's small ids.
    std::map<long, int> m_fingers;
};

// The back key, pressed and released.
void sendBackKey();
