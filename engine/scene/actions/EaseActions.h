#pragma once
// Easing: the wrapped action's progress follows a curve instead of a line.
// With rate r, ease in is t^r, ease out 1 - (1 - t)^r, and ease in-out runs
// ease in over the first half and ease out over the second, so it is
// symmetric (f(1 - t) = 1 - f(t)) and reaches exactly 1.
#include "engine/scene/actions/ActionInterval.h"

namespace tin {

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }
    float getRate() const { return m_rate; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action, float rate);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> m_inner;
    float m_rate = 1;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseIn* clone() const override;
    ActionEase* reverse() const override;  // EaseOut of the reversed action

protected:
    float ease(float t) const override { return easeIn(t, m_rate); }
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseOut* clone() const override;
    ActionEase* reverse() const override;  // EaseIn of the reversed action

protected:
    float ease(float t) const override { return easeOut(t, m_rate); }
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override { return easeInOut(t, m_rate); }
};

}  // namespace tin
