#pragma once
// The base of every action: something that changes a node over time.
//
// An action is a Ref made with create(...) (autoreleased). Running it on a
// node hands it to the ActionManager, which retains it until it is done or
// removed. The manager calls step(dt) once per frame; step turns elapsed time
// into a progress t in 0..1 and calls update(t), which is where an action
// changes its target. Composite actions (sequence, spawn, repeat, ease)
// drive their children through update(t) alone, so a child never keeps time
// of its own.
//
// stop() detaches the action from its target. It is also what the manager
// calls when the action is removed while it runs (even from inside its own
// update, say from a CallFunc), so composites note runId() before every call
// into a child and return at once when it changed: the action was stopped (or
// stopped and started again) underneath them.
#include "engine/base/Ref.h"

namespace tin {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy in its initial state (children cloned too), autoreleased.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased; null (with a logged
    // reason) for actions that have no meaningful inverse (MoveTo, FadeTo...).
    virtual Action* reverse() const;

    // Binds the action to `target` and resets it to its start.
    virtual void startWithTarget(Node* target);
    // Detaches the action; safe to call more than once.
    virtual void stop();
    // Advances by dt seconds (called by the ActionManager once per frame).
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end) to the target.
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    // The node the action was started on; kept after stop() for the manager.
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    // Changes on every start and stop.
    unsigned runId() const { return m_runId; }

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;

private:
    unsigned m_runId = 0;
};

// An action with a known length in seconds (everything but RepeatForever).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float m_duration = 0;
};

// Below this many seconds two times are the same: float steps such as
// 3 x 0.1 must finish a 0.3 s action, not leave it a hair short.
constexpr double kActionTimeEpsilon = 1e-5;

}  // namespace tin
