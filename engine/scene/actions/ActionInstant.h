#pragma once
// Actions that happen at one moment: show, hide, place, remove self, call a
// function. An instant action does its work once per start, however often a
// composite hands it progress, so inside a sequence or a repeat it fires
// exactly once per pass even when one big frame carries the composite past
// it and beyond.
#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/actions/Action.h"

namespace tin {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return m_fired; }

protected:
    ActionInstant() = default;
    // The one-off work, on a target that is known to be set.
    virtual void execute() = 0;

private:
    bool m_fired = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;  // Hide

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // Show

protected:
    void execute() override;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 m_position;
};

// Removes the target from its parent with clean-up (its actions stop, this
// one included; the sequence that holds it goes no further).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override;

protected:
    void execute() override;
};

// Calls a function. Its reverse is another call of the same function, so a
// reversed sequence still makes its calls.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void()> m_function;
};

}  // namespace tin
