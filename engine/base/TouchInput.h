#pragma once
// Turns finger presses, moves and releases (from the desktop window, the
// script player or a test) into touch events for the EventDispatcher. Keeps
// one Touch per finger id while the finger is down, so listeners see stable
// Touch objects with their previous and start locations.
//
// Locations are in design units (origin bottom left). Main thread only.
#include <map>
#include <vector>

#include "engine/base/Math.h"

namespace tin {

class EventDispatcher;
class Touch;

struct TouchPoint {
    int id;
    Vec2 location;
};

class TouchInput {
public:
    explicit TouchInput(EventDispatcher* dispatcher);
    ~TouchInput();

    // A finger already down, or not down for moved/ended, is ignored with a
    // logged reason.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    // Cancels every finger that is down (the window lost focus, a reset).
    void cancelAll();

    bool isDown(int id) const { return m_touches.count(id) != 0; }
    size_t getActiveCount() const { return m_touches.size(); }
    // The lowest id no finger uses.
    int firstFreeId() const;

private:
    void finish(const std::vector<TouchPoint>& points, bool cancelled);

    EventDispatcher* m_dispatcher;
    std::map<int, Touch*> m_touches;
};

}  // namespace tin
