/*
 * Moves a node's opacity in a straight line from its value at the start to a stored end value.
 * FadeIn and FadeOut need only a duration and reverse into each other.
 */
#include "engine/scene/actions/FadeActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace tin {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAndInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated run begins from the opacity the node has by then.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    // Worked out in float because the end may lie below the start: from 200 to 100, t = 0.25 gives
    // 175.
    float value = m_from + (static_cast<float>(m_to) - m_from) * t;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return createAndInit<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAndInit<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
    return create(m_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

}  // namespace tin
