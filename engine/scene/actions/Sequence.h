#pragma once
// Actions one after another. A frame that carries the sequence past the end
// of one action finishes it (its update(1) and stop) and hands the rest of
// the frame's time to the next, so a big step lands where the small steps
// would have.
#include <vector>

#include "engine/scene/actions/ActionInterval.h"

namespace tin {

class Sequence : public ActionInterval {
public:
    // Null if the list is empty or holds a null action (logged).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed actions in reverse order; null if one cannot be reversed.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    bool startChild(size_t index);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_starts;  // start time of each action
    int m_current = -1;
    bool m_lastFinished = false;
};

}  // namespace tin
