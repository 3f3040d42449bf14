/*
 * Bends the progress of a wrapped action. The ease keeps time over the inner action's duration,
 * maps its own t through a curve and passes the result to the inner update, so the inner step is
 * not used. Start and stop are passed on as well.
 */
#include "engine/scene/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"

namespace tin {

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    return 1.0f - std::pow(1.0f - t, rate);
}

float easeInOut(float t, float rate) {
    if (t >= 1.0f) return 1.0f;
    // Gives each half its own range. At rate 2, t = 0.25 becomes 0.5 and yields 0.125, while t =
    // 0.75 becomes 1.5 and yields 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

bool ActionEase::initWithAction(ActionInterval* action, float rate) {
    if (!action) {
        TIN_LOGW("tin", "action: easing of a null action");
        return false;
    }
    // The negated test also catches NaN; rate 1 makes the curve a straight line.
    if (!(rate > 0)) {
        TIN_LOGW("tin", "action: easing rate %f is not positive; 1 used", rate);
        rate = 1;
    }
    m_inner.reset(action);
    m_rate = rate;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may not have been started or may have stopped already, so only a bound one
    // is stopped.
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!m_target) return;
    m_inner->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAndInit<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const {
    return create(m_inner->clone(), m_rate);
}
ActionEase* EaseIn::reverse() const {
    ActionInterval* back = m_inner->reverse();
    // Playing t^r backwards gives the ease-out curve, hence the swap. An inner action without a
    // reverse makes the whole ease irreversible.
    return back ? EaseOut::create(back, m_rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAndInit<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
ActionEase* EaseOut::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back ? EaseIn::create(back, m_rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAndInit<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back ? create(back, m_rate) : nullptr;
}

}  // namespace tin
