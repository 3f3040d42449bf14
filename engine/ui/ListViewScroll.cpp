// Scrolling of a ListView: drags (its own touches and those of its items),
// inertia, bounce and jumps.
#include <algorithm>
#include <cmath>

#include "engine/base/Touch.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/ListView.h"

namespace tin::ui {

namespace {

// Speed is measured over the last part of a drag.
constexpr double kVelocityWindow = 0.1;
// Inertia: the speed falls by e^-kFriction per second; below kStopSpeed the glide ends.
constexpr float kFriction = 4.0f;
constexpr float kStopSpeed = 10.0f;
// Past an end the glide brakes hard before springing back.
constexpr float kOverscrollFriction = 30.0f;
// A drag past an end moves the container at this fraction of the finger's
// speed, up to this fraction of the list's length.
constexpr float kOverscrollResistance = 0.5f;
// Also limits how far a glide may run past an end before stepInertia() turns it into a spring.
constexpr float kMaxOverscroll = 0.5f;

double now() {
    return SceneServices::getInstance()->getTotalTime();
}

float easeOutCubic(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

float ListView::listLength() const {
    return horizontal() ? getContentSize().width : getContentSize().height;
}

// A list 100 long with a container of 300 gives -200. The minimum with 0 keeps the range valid for
// clamping even if the container is shorter than the list.
float ListView::lowEnd() const {
    const Size& inner = m_inner->getContentSize();
    return std::min(
        0.0f, horizontal() ? getContentSize().width - inner.width : getContentSize().height - inner.height);
}

float ListView::offset() const {
    return axis(m_inner->getPosition());
}

void ListView::setOffset(float value) {
    if (horizontal()) {
        m_inner->setPosition(value, m_inner->getPositionY());
    } else {
        m_inner->setPosition(m_inner->getPositionX(), value);
    }
}

// A finger resting on the list does not count until it has passed the threshold.
bool ListView::isScrolling() const {
    return (m_dragging && m_scrolled) || m_motion != Motion::None;
}

void ListView::stopMotion() {
    m_motion = Motion::None;
    m_velocity = 0;
    unscheduleUpdate();
}

// --- jumps ----------------------------------------------------------------------

void ListView::jumpToLeft() {
    stopMotion();
    m_inner->setPositionX(0);
}

void ListView::jumpToRight() {
    stopMotion();
    m_inner->setPositionX(std::min(0.0f, getContentSize().width - m_inner->getContentSize().width));
}

void ListView::jumpToTop() {
    stopMotion();
    m_inner->setPositionY(std::min(0.0f, getContentSize().height - m_inner->getContentSize().height));
}

void ListView::jumpToBottom() {
    stopMotion();
    m_inner->setPositionY(0);
}

void ListView::jumpToPercentHorizontal(float percent) {
    stopMotion();
    float low = std::min(0.0f, getContentSize().width - m_inner->getContentSize().width);
    // Offset 0 is the left end, so the percentage scales `low` directly: with low = -200, 25
    // percent gives -50.
    m_inner->setPositionX(low * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}

void ListView::jumpToPercentVertical(float percent) {
    stopMotion();
    float low = std::min(0.0f, getContentSize().height - m_inner->getContentSize().height);
    // Runs opposite to the horizontal case, because the top is at `low` and the bottom at 0: with
    // low = -200, 25 percent gives -200 * 0.75 = -150.
    m_inner->setPositionY(low * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f));
}

// --- touches --------------------------------------------------------------------

bool ListView::onTouchBegan(Touch* touch) {
    // A touch the base class refuses starts no drag, and returning false passes the refusal on.
    if (!Layout::onTouchBegan(touch)) return false;
    interceptTouchEvent(TouchEventType::Began, this, touch->getLocation());
    return true;
}

void ListView::onTouchMoved(Touch* touch) {
    interceptTouchEvent(TouchEventType::Moved, this, touch->getLocation());
    Layout::onTouchMoved(touch);
}

void ListView::onTouchEnded(Touch* touch) {
    interceptTouchEvent(TouchEventType::Ended, this, touch->getLocation());
    Layout::onTouchEnded(touch);
}

void ListView::onTouchCancelled(Touch* touch) {
    interceptTouchEvent(TouchEventType::Cancelled, this, touch->getLocation());
    Layout::onTouchCancelled(touch);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    if (type == TouchEventType::Began) {
        // While one drag is held, a second touch cannot take it over; its later events are dropped
        // by the sender test below.
        if (isTouchEnabled() && isEnabled() && isVisibleInTree() && !m_dragging)
            beginDrag(sender, worldPoint);
        return;
    }
    if (!m_dragging || sender != m_dragSender) return;
    if (type == TouchEventType::Moved) {
        moveDrag(sender, worldPoint);
    } else {
        // Ended and Cancelled are handled alike, so a cancelled drag can still glide or spring
        // back.
        endDrag();
    }
}

void ListView::beginDrag(Widget* sender, const Vec2& p) {
    // Touching a moving list catches it: the glide or spring ends at the current offset.
    stopMotion();
    m_dragging = true;
    m_scrolled = false;
    m_dragSender = sender;
    m_dragStart = m_lastPoint = p;
    m_samples.clear();
    addSample(axis(p));
}

void ListView::moveDrag(Widget* sender, const Vec2& p) {
    if (!m_scrolled) {
        // Only movement along the list counts, so a finger moving across it never starts a scroll.
        // The test is skipped once scrolling has begun, so moving back near the start does not end
        // it.
        if (std::fabs(axis(p) - axis(m_dragStart)) <= kScrollThreshold) return;
        m_scrolled = true;
        // The content follows the finger from where it touched down.
        m_lastPoint = m_dragStart;
        // Called once per drag, when the threshold is crossed, so that the item stops treating the
        // touch as its own. The list's own touch needs no such call.
        if (sender != this) sender->yieldTouchToScroll();
    }
    applyDrag(axis(p) - axis(m_lastPoint));
    m_lastPoint = p;
    addSample(axis(p));
}

void ListView::applyDrag(float delta) {
    float value = offset();
    float low = lowEnd();
    if (!m_bounce) {
        setOffset(std::clamp(value + delta, low, 0.0f));
        return;
    }
    // Only movement further outwards is slowed; pulling back from a stretch runs at full speed. In
    // a list 200 long at offset 0, a drag of +30 moves it by 15, and the stretch stops at 100.
    bool beyond = (value + delta > 0 && delta > 0) || (value + delta < low && delta < 0);
    if (beyond) delta *= kOverscrollResistance;
    float limit = listLength() * kMaxOverscroll;
    setOffset(std::clamp(value + delta, low - limit, limit));
}

void ListView::endDrag() {
    m_dragging = false;
    m_dragSender = nullptr;
    // The finger never passed the threshold, so this was a tap or a hold and the content stays
    // where it is.
    if (!m_scrolled) return;
    // Repeats the last position at the current time, so a pause before release counts. After a
    // rest longer than the window, this is the only sample inside it and the speed becomes 0.
    addSample(axis(m_lastPoint));
    float value = offset();
    // Springing back takes precedence over gliding, whatever the release speed.
    if (value > 0 || value < lowEnd()) {
        startBounceBack();
        return;
    }
    float velocity = m_inertia ? releaseVelocity() : 0;
    if (std::fabs(velocity) <= kStopSpeed) return;
    m_motion = Motion::Inertia;
    m_velocity = velocity;
    scheduleUpdate();
}

void ListView::addSample(float position) {
    double t = now();
    m_samples.push_back(Sample{t, position});
    // Drops the oldest sample only while the next one is also older than the window, so at most
    // one old sample stays in front and the history stays short during a long drag.
    while (m_samples.size() > 2 && m_samples[1].time < t - kVelocityWindow)
        m_samples.erase(m_samples.begin());
}

float ListView::releaseVelocity() const {
    if (m_samples.size() < 2) return 0;
    const Sample& last = m_samples.back();
    const Sample* first = &m_samples.front();
    for (const Sample& s : m_samples) {
        if (s.time >= last.time - kVelocityWindow) {
            first = &s;
            break;
        }
    }
    double elapsed = last.time - first->time;
    // Samples taken at the same time give no speed, and the division below would be by zero.
    // Otherwise, 60 units in 0.05 seconds give 1200 per second.
    if (elapsed <= 0) return 0;
    return static_cast<float>((last.position - first->position) / elapsed);
}

// --- motion ---------------------------------------------------------------------

void ListView::startBounceBack() {
    m_motion = Motion::Bounce;
    m_bounceFrom = offset();
    // Clamping picks the nearer end: with a range of -200 to 0, an offset of 30 springs to 0 and
    // one of -240 to -200.
    m_bounceTo = std::clamp(m_bounceFrom, lowEnd(), 0.0f);
    m_bounceTime = 0;
    m_velocity = 0;
    scheduleUpdate();
}

void ListView::update(float dt) {
    if (m_motion == Motion::Inertia) {
        stepInertia(dt);
    } else if (m_motion == Motion::Bounce) {
        stepBounce(dt);
    } else {
        unscheduleUpdate();
    }
}

void ListView::stepInertia(float dt) {
    float low = lowEnd();
    float value = offset() + m_velocity * dt;
    bool beyond = value > 0 || value < low;
    // Without bounce the glide stops dead at the end, and the offset never leaves the range.
    if (beyond && !m_bounce) {
        setOffset(std::clamp(value, low, 0.0f));
        stopMotion();
        return;
    }
    setOffset(value);
    // The exponential makes the slowdown independent of the frame rate: two steps of half the time
    // multiply to the same factor. At friction 4, a quarter of a second leaves e^-1, about 37
    // percent of the speed.
    m_velocity *= std::exp(-(beyond ? kOverscrollFriction : kFriction) * dt);
    float overscroll = value > 0 ? value : low - value;
    // Past an end, the spring takes over once the glide is slow or has stretched by half the
    // list's length, so even a very fast throw turns back.
    if (beyond && (std::fabs(m_velocity) <= kStopSpeed || overscroll >= listLength() * kMaxOverscroll)) {
        startBounceBack();
    } else if (std::fabs(m_velocity) <= kStopSpeed) {
        stopMotion();
    }
}

void ListView::stepBounce(float dt) {
    m_bounceTime += dt;
    // Capped at 1 so that a long frame cannot carry the easing past its end.
    float t = std::min(1.0f, m_bounceTime / kBounceTime);
    setOffset(m_bounceFrom + (m_bounceTo - m_bounceFrom) * easeOutCubic(t));
    if (t >= 1.0f) {
        // Sets the end value exactly, free of the rounding in the interpolation above, so the
        // offset finishes within the range.
        setOffset(m_bounceTo);
        stopMotion();
    }
}

}  // namespace tin::ui
