#pragma once
// What the colouring scene knows of the fingers on its picture, beside the
// touch modes: which touches it saw begin (in arrival order; the others, a
// finger that came down on a dialog or in the scene before, are not its
// own), when a dialog closed (new touches are ignored until they pause for
// a moment: the child is still tapping at the button that went), and how the current
// stroke started (when, how far it has run, whether the picture was dirty
// before it), so that a second finger soon after can take it back.
// Main-loop thread only.
#include <vector>

namespace tin {
class Touch;
}

class TouchGesture {
public:
    // New touches after a dialog closed are ignored until none has come for
    // this long (seconds): the child may still be tapping at the button.
    static constexpr double kGuardTime = 0.5;
    // A second finger this soon after the first one's touch-down (seconds)...
    static constexpr double kLateFingerTime = 0.6;
    // ...while the stroke has run less than this (units) turns it into zoom.
    static constexpr float kLateFingerTravel = 150.0f;

    TouchGesture() = default;
    ~TouchGesture();
    TouchGesture(const TouchGesture&) = delete;
    TouchGesture& operator=(const TouchGesture&) = delete;

    // The touches of a began event the scene takes (all but those within
    // the guard time), remembered from now on.
    std::vector<tin::Touch*> take(const std::vector<tin::Touch*>& touches, double now);
    // The touches of a later event that the scene took when they began.
    std::vector<tin::Touch*> known(const std::vector<tin::Touch*>& touches) const;
    // Forgets lifted touches (its own and those it ignored).
    void forget(const std::vector<tin::Touch*>& touches);
    // The scene's own fingers that are down, first arrival first.
    const std::vector<tin::Touch*>& fingers() const { return m_fingers; }
    tin::Touch* finger(int id) const;

    // A dialog closed (or the picture was just uncovered) at `now`.
    void guardFrom(double now) { m_guardUntil = now + kGuardTime; }
    // Also while a finger it ignored is down: what joins that finger is
    // part of the same taps.
    bool isGuarded(double now) const { return now < m_guardUntil || !m_ignored.empty(); }

    // A one-finger gesture began with finger `id`.
    void strokeBegan(int id, double now, bool pictureWasDirty);
    void strokeRan(float distance) { m_travel += distance; }
    int strokeFinger() const { return m_strokeFinger; }
    bool pictureWasDirty() const { return m_wasDirty; }
    // Whether a second finger at `now` takes the stroke back.
    bool strokeTurnsIntoZoom(double now) const;
    // The stroke was taken back for a zoom: the zoom measures the fingers'
    // travel from where they are now, not from where the stroke began.
    void strokeCancelled() { m_cancelled = true; }
    bool wasStrokeCancelled() const { return m_cancelled; }

private:
    std::vector<tin::Touch*> m_fingers;  // retained
    std::vector<tin::Touch*> m_ignored;  // retained
    double m_guardUntil = -1.0;
    double m_quietUntil = -1.0;  // one log line for a run of ignored taps
    int m_strokeFinger = -1;
    double m_strokeStart = 0.0;
    float m_travel = 0.0f;
    bool m_wasDirty = false;
    bool m_cancelled = false;
};
