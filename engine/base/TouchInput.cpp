/*
 * Matches raw finger points by id to long-lived Touch objects and sends each batch to the
 * dispatcher as one event. A press creates a Touch and stores it in the map, moves update it in
 * place, and a release or cancel takes it out through the shared finish step. The map owns one
 * reference to each Touch, given up after the final event or in the destructor. Points that don't
 * fit the current state are skipped, and a batch left empty sends no event.
 */
#include "engine/base/TouchInput.h"

#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Touch.h"

namespace tin {

TouchInput::TouchInput(EventDispatcher* dispatcher) : m_dispatcher(dispatcher) {}

TouchInput::~TouchInput() {
    for (auto& entry : m_touches) entry.second->release();
}

void TouchInput::touchesBegan(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        // The map is filled inside this loop, so an id listed twice in one batch is also caught
        // here and keeps its first location.
        if (isDown(p.id)) {
            TIN_LOGW("input", "finger %d pressed while already down; ignored", p.id);
            continue;
        }
        Touch* touch = new Touch(p.id, p.location);
        m_touches[p.id] = touch;
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    EventTouch event(EventTouch::EventCode::Began, touches);
    m_dispatcher->dispatchEvent(&event);
}

void TouchInput::touchesMoved(const std::vector<TouchPoint>& points) {
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        auto it = m_touches.find(p.id);
        if (it == m_touches.end()) {
            TIN_LOGW("input", "finger %d moved while not down; ignored", p.id);
            continue;
        }
        it->second->moveTo(p.location);
        touches.push_back(it->second);
    }
    if (touches.empty()) return;
    // Listeners may end or cancel fingers from inside the callbacks (a
    // reset); keep the touches alive for this event.
    for (Touch* t : touches) t->retain();
    EventTouch event(EventTouch::EventCode::Moved, touches);
    m_dispatcher->dispatchEvent(&event);
    for (Touch* t : touches) t->release();
}

void TouchInput::touchesEnded(const std::vector<TouchPoint>& points) {
    finish(points, false);
}

void TouchInput::touchesCancelled(const std::vector<TouchPoint>& points) {
    finish(points, true);
}

// A release at a new point shifts the previous location, one at the same point leaves it. After a
// move from (0,0) to (10,0), ending at (10,0) still reports a delta of (10,0), while ending at
// (12,0) reports (2,0).
void TouchInput::finish(const std::vector<TouchPoint>& points, bool cancelled) {
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        auto it = m_touches.find(p.id);
        if (it == m_touches.end()) {
            TIN_LOGW("input", "finger %d released while not down; ignored", p.id);
            continue;
        }
        // The release point counts as the last move.
        if (it->second->getLocation() != p.location) it->second->moveTo(p.location);
        touches.push_back(it->second);
        // Erased before the event goes out, so listeners already see the finger as up and a nested
        // cancelAll can't finish it twice. The map's reference passes to the local list, which
        // releases it after dispatch.
        m_touches.erase(it);
    }
    if (touches.empty()) return;
    EventTouch event(cancelled ? EventTouch::EventCode::Cancelled : EventTouch::EventCode::Ended, touches);
    m_dispatcher->dispatchEvent(&event);
    for (Touch* t : touches) t->release();
}

void TouchInput::cancelAll() {
    std::vector<TouchPoint> points;
    // Copied first because finish erases from the map.
    for (auto& entry : m_touches) points.push_back({entry.first, entry.second->getLocation()});
    if (!points.empty()) finish(points, true);
}

// With 0, 1 and 3 down this gives 2.
int TouchInput::firstFreeId() const {
    int id = 0;
    while (isDown(id)) ++id;
    return id;
}

}  // namespace tin
