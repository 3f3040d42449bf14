#pragma once
// Repetition: a finite number of times, or for ever. Each pass starts the
// action afresh on the target (a relative move therefore goes on from where
// the last pass ended). A frame longer than a pass runs the passes it covers,
// each one complete, so instant actions inside fire once per pass.
#include "engine/scene/actions/ActionInterval.h"

namespace tin {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
};

// Never done; only stopping it (or its node's clean-up) ends it. A pass of
// zero length runs once per frame rather than spinning.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // Passes completed since the start.
    unsigned getCompletedPasses() const { return m_completed; }

private:
    RefPtr<ActionInterval> m_inner;
    unsigned m_completed = 0;
};

}  // namespace tin
