/*
 * Moves a node by turning progress t into a position on a straight line or a cubic curve. init
 * stores the path, startWithTarget captures the node's position, and update builds on that
 * capture, so a start has to come before the first update. The relative moves add only the change
 * along their path since the last update; the absolute ones overwrite the position.
 */
#include "engine/scene/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace tin {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}
MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update adds just the path covered so far.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // With start (10, 0), delta (100, 0) and t = 0.25 the path point is (35, 0), so the node
    // shifts by 25 from wherever it is.
    Vec2 onPath = m_start + m_delta * t;
    // Keep whatever else moved the node since the last frame.
    Vec2 now = m_target->getPosition() + (onPath - m_previous);
    m_target->setPosition(now);
    // Store the path point, not the node's real position: otherwise a shift made by something else
    // would be taken back on the next update.
    m_previous = onPath;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(m_duration, m_end);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // At the end m_end is used directly, so float rounding in the interpolation cannot leave the
    // node slightly off.
    m_target->setPosition(t >= 1.0f ? m_end : m_start + (m_end - m_start) * t);
}

Vec2 bezierAt(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t) {
    float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    // Seen from the end point the curve starts at 0, passes the controls in
    // the opposite order and ends at minus the end point.
    const Vec2& end = m_config.endPosition;
    // Controls (20, 50) and (80, 50) with end (100, 0) become (-20, 50) and (-80, 50) with end
    // (-100, 0).
    BezierConfig back{m_config.controlPoint2 - end, m_config.controlPoint1 - end, -end};
    return create(m_duration, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    Vec2 offset =
        bezierAt(Vec2::ZERO, m_config.controlPoint1, m_config.controlPoint2, m_config.endPosition, t);
    Vec2 onPath = m_start + offset;
    m_target->setPosition(m_target->getPosition() + (onPath - m_previous));
    m_previous = onPath;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const {
    return create(m_duration, m_config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    // Only the first point comes from the node; the controls and the end are used as given,
    // without adding m_start.
    m_target->setPosition(t >= 1.0f ? c.endPosition
                                    : bezierAt(m_start, c.controlPoint1, c.controlPoint2, c.endPosition, t));
}

}  // namespace tin
