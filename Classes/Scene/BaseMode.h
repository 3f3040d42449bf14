#pragma once
// The touch modes of the colouring scene: a small state machine that tells,
// for each gesture, a dot or a stamp from a stroke and both from two-finger
// zoom and pan. The scene owns one object per mode and forwards the touches
// it gets to the current one.
//
// A mode sees the scene only through TouchModeHost.
//
// A mode is a node only for its timers: it is never added to the scene, so
// it schedules on the scheduler directly (a node outside the running scene
// would have its timers paused).
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace tin {
class Event;
class Touch;
}  // namespace tin

class TouchModeHost;

class BaseMode : public tin::Node {
public:
    enum Mode { ModeNone = 0, ModePaint = 1, ModeZoom = 2, ModeWait = 3 };

    // Vertical room the zoomed picture may leave at the top or the bottom.
    static constexpr float kVerticalMargin = 116.0f;

    // Takes the colouring layer and its white layer from the scene, as they
    // are now (zoom 1, not moved), and sets the scene's finger count to 0.
    explicit BaseMode(TouchModeHost* scene);

    // Counts the fingers that came down.
    virtual void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event);
    // When the last finger leaves: paints what is still buffered and goes idle.
    virtual void onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void onTouchesCancelled(const std::vector<tin::Touch*>& touches, tin::Event* event);
    virtual void start();
    virtual void stop();

    // Pulls the colouring layer back so that it covers the window
    // horizontally, its white area never starts right of where it started,
    // and it leaves at most kVerticalMargin at the top or the bottom.
    void checkBoundingBox();
    // The window was resized: the colouring layer now starts out as
    // `startBox` and its white layer has moved by `shift`.
    void refitted(const tin::Rect& startBox, const tin::Vec2& shift);

protected:
    // The world position of a touch: the scene is not transformed, so it is
    // the touch's location.
    static tin::Vec2 worldPosition(const tin::Vec2& location) { return location; }
    void fingersLifted(const std::vector<tin::Touch*>& touches);
    // The touch of the event that is the stroke's finger (the first touch
    // when that finger has gone), or null when the event is about other
    // fingers only: with one finger's motion per event, a second finger's
    // moves are not the stroke's.
    tin::Touch* strokeTouch(const std::vector<tin::Touch*>& touches) const;

    TouchModeHost* m_scene;
    tin::Node* m_colouringLayer;
    tin::Rect m_startBox;
    tin::Node* m_whiteLayer;
    tin::Vec2 m_whiteOrigin;
};
