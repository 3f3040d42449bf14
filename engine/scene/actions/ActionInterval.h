#pragma once
// Actions that take time: progress runs from 0 to 1 over the duration.
//
// Elapsed time is kept in double precision and counts every dt from the first
// step on, so a 0.3 s action stepped by 0.15 s is half way after one step and
// done after two. A step that overshoots the end clamps progress to 1; the
// composites (sequence, repeat) pass the surplus on to what follows.
#include "engine/scene/actions/Action.h"

namespace tin {

class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return static_cast<float>(m_elapsed); }

protected:
    ActionInterval() = default;
    // A negative duration is taken as 0 (and logged).
    bool initWithDuration(float duration);

    double m_elapsed = 0;
};

// Waits; does nothing to its target.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Progress t for `elapsed` seconds of an action lasting `duration` seconds:
// 1 once the end is reached (within kActionTimeEpsilon), also for a
// zero-length action.
float progressAt(double elapsed, double duration);

}  // namespace tin
