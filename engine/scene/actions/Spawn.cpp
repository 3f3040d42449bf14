/*
 * Starts its children together and gives each its own progress from the shared elapsed time.
 * m_finished holds one flag per child, in the order of m_actions; a flagged child has had its end
 * and is left alone by update and stop until the next start clears the flags.
 */
#include "engine/scene/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tin {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        TIN_LOGW("tin", "action: a spawn needs at least one action");
        return false;
    }
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            TIN_LOGW("tin", "action: a spawn was given a null action");
            return false;
        }
        m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        // One child without a reverse makes the whole reverse null.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    const unsigned id = runId();
    for (auto& action : m_actions) {
        action->startWithTarget(target);
        // If a child's start changes the run, the children after it are not started by this call.
        if (runId() != id) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!m_target) return;
    const double now = static_cast<double>(t) * m_duration;
    const unsigned id = runId();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* child = m_actions[i].get();
        const double length = child->getDuration();
        // With lengths 1 and 4 and t = 0.5, now is 2: the first child ends with progress 1 and the
        // second gets 0.5. A zero length always counts as ended, so it is never a divisor.
        const bool ends = t >= 1.0f || now + kActionTimeEpsilon >= length;
        child->update(ends ? 1.0f : static_cast<float>(now / length));
        if (runId() != id) return;
        if (ends) {
            // Flag first: a stop() of the spawn made from inside child->stop() then skips this
            // child.
            m_finished[i] = true;
            child->stop();
        }
    }
}

}  // namespace tin
