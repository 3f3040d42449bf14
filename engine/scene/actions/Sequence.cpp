/*
 * Plays its children one at a time by mapping the overall progress onto the child whose turn it
 * is. init lays the children out on a time line, and update finishes each child whose end has been
 * reached and starts the next within the same call. m_current is the child last started, or -1
 * before the first update; once m_lastFinished is set, update does nothing until a new start.
 */
#include "engine/scene/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tin {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        TIN_LOGW("tin", "action: a sequence needs at least one action");
        return false;
    }
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            TIN_LOGW("tin", "action: a sequence was given a null action");
            return false;
        }
        m_actions.emplace_back(action);
        // Kept parallel to m_actions: lengths 1, 2 and 0.5 give starts 0, 1 and 3 and a total of
        // 3.5.
        m_starts.push_back(start);
        start += action->getDuration();
    }
    return initWithDuration(static_cast<float>(start));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here; the first update does that, so a stop before it has no child to
    // stop.
    m_current = -1;
    m_lastFinished = false;
}

void Sequence::stop() {
    if (m_current >= 0 && !m_lastFinished) m_actions[m_current]->stop();
    ActionInterval::stop();
}

bool Sequence::startChild(size_t index) {
    // Set before the child starts, so a stop made during that start reaches this child. The result
    // is false if the run changed meanwhile.
    m_current = static_cast<int>(index);
    unsigned id = runId();
    m_actions[index]->startWithTarget(m_target);
    return runId() == id;
}

void Sequence::update(float t) {
    if (!m_target || m_lastFinished) return;
    const double now = t >= 1.0f ? m_duration : static_cast<double>(t) * m_duration;
    const unsigned id = runId();
    if (m_current < 0 && !startChild(0)) return;
    for (;;) {
        FiniteTimeAction* child = m_actions[m_current].get();
        const double start = m_starts[m_current];
        const double length = child->getDuration();
        // With those lengths and t = 0.6, now is 2.1 and the second child gets (2.1 - 1) / 2 =
        // 0.55. A child of zero length goes straight to its update(1), so there is no division by
        // zero.
        if (t < 1.0f && now + kActionTimeEpsilon < start + length) {
            child->update(static_cast<float>(std::max(0.0, (now - start) / length)));
            return;
        }
        child->update(1.0f);
        if (runId() != id) return;
        child->stop();
        if (m_current + 1 == static_cast<int>(m_actions.size())) {
            m_lastFinished = true;
            return;
        }
        if (!startChild(m_current + 1)) return;
    }
}

}  // namespace tin
