/*
 * Keeps the clock of timed actions: start zeroes it, step adds to it and hands the resulting
 * progress to update.
 */
#include "engine/scene/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tin {

float progressAt(double elapsed, double duration) {
    // Tested before the division, so a duration of 0 gives 1. For 0.3 s, an elapsed 0.299995 s
    // already counts as the end.
    if (elapsed + kActionTimeEpsilon >= duration) return 1.0f;
    return static_cast<float>(std::max(0.0, elapsed / duration));
}

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negation because NaN fails every comparison and must end up as 0 too.
    if (!(duration >= 0)) {
        TIN_LOGW("tin", "action: negative or invalid duration %f taken as 0", duration);
        duration = 0;
    }
    m_duration = duration;
    m_elapsed = 0;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    TIN_LOGW("tin", "action: this action cannot be reversed");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    if (!m_target) return;
    // A negative dt adds nothing, so progress cannot run backwards.
    m_elapsed += std::max(0.0f, dt);
    update(progressAt(m_elapsed, m_duration));
}

bool ActionInterval::isDone() const {
    return m_elapsed + kActionTimeEpsilon >= m_duration;
}

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

DelayTime* DelayTime::reverse() const {
    return create(m_duration);
}

}  // namespace tin
