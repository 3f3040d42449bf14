#pragma once
// Actions at the same time. The spawn lasts as long as its longest action;
// each shorter one is finished (update(1) and stop) when its own time is up.
#include <vector>

#include "engine/scene/actions/ActionInterval.h"

namespace tin {

class Spawn : public ActionInterval {
public:
    // Null if the list is empty or holds a null action (logged).
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Each action reversed, all still together. A shorter action's reverse
    // starts at once, so reversing a spawn of unequal lengths is only an exact
    // undo when the lengths match.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

}  // namespace tin
