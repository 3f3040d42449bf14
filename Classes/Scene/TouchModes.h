#pragma once
// The colouring scene's touch modes and what they share: one object per
// mode (made once loading has built the colouring layer), the current one,
// the finger count, the buffered samples and the gesture. The scene
// forwards the touches it takes to the current mode through it.
// Main-loop thread only.
#include <vector>

#include "Scene/BaseMode.h"
#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"

namespace tin {
class Event;
class Touch;
struct Rect;
}  // namespace tin

class TouchModes {
public:
    TouchModes() = default;
    ~TouchModes();
    TouchModes(const TouchModes&) = delete;
    TouchModes& operator=(const TouchModes&) = delete;

    // The four modes, serving `host`; none is current yet.
    void create(TouchModeHost* host);
    // Stops the current mode (if any) before the one of `mode` starts.
    void switchTo(BaseMode::Mode mode);
    BaseMode* current() const { return m_current; }
    // Idle, no finger down and nothing buffered: a gesture has ended.
    bool isIdle() const;

    // The scene's own touches of each event, for the current mode.
    void began(const std::vector<tin::Touch*>& touches, tin::Event* event);
    void moved(const std::vector<tin::Touch*>& touches, tin::Event* event);
    void ended(const std::vector<tin::Touch*>& touches, tin::Event* event);
    void cancelled(const std::vector<tin::Touch*>& touches, tin::Event* event);

    // The window was resized: every mode's frame is `startBox` now, and the
    // zoomed picture is pulled back into it.
    void refitted(const tin::Rect& startBox, const tin::Vec2& shift);

    int getFingerCount() const { return m_fingerCount; }
    void setFingerCount(int count) { m_fingerCount = count; }
    std::vector<TouchModeHost::Paint>& getPaints() { return m_paints; }
    TouchGesture& getGesture() { return m_gesture; }

private:
    std::vector<TouchModeHost::Paint> m_paints;
    TouchGesture m_gesture;
    int m_fingerCount = 0;
    BaseMode* m_current = nullptr;
    BaseMode* m_none = nullptr;  // the four modes are owned
    BaseMode* m_wait = nullptr;
    BaseMode* m_paint = nullptr;
    BaseMode* m_zoom = nullptr;
};
