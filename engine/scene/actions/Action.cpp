/*
 * Supplies the defaults every action falls back on: starting binds the target, stopping clears
 * only the current one, and both advance the run id that composites compare.
 */
#include "engine/scene/actions/Action.h"

#include "engine/base/Log.h"

namespace tin {

Action* Action::reverse() const {
    TIN_LOGW("tin", "action: this action cannot be reversed");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    ++m_runId;
}

void Action::stop() {
    m_target = nullptr;
    ++m_runId;
}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    TIN_LOGW("tin", "action: this action cannot be reversed");
    return nullptr;
}

}  // namespace tin
