// Touch handling of widgets: claiming, highlight, the four phases, and the
// hand-off of every phase to the list views above.
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/ui/Widget.h"

namespace tin::ui {

// Turns the four phases of a touch into highlight changes, calls to the widgets above, and calls
// to this widget's own callback. onTouchBegan decides whether the touch is claimed; from then on
// m_touchActive stays set until the touch ends, is cancelled, or is cut short by
// unregisterTouchListener or onExit. Each of those clears the flag before telling the ancestors,
// so a nested call finds nothing left to cancel. m_yieldedToScroll, once set, lasts until the next
// claimed touch.
void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
    }
}

void Widget::registerTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(m_swallowTouches);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void Widget::unregisterTouchListener() {
    if (!m_touchListener) return;
    getEventDispatcher()->removeEventListener(m_touchListener.get());
    m_touchListener = nullptr;
    m_highlighted = false;
    // The touch in progress will not reach this widget again; the lists
    // above must not wait for its end.
    if (m_touchActive) {
        m_touchActive = false;
        // No Touch object is at hand here, so the last position seen by onTouchBegan or
        // onTouchMoved stands in.
        propagateTouch(TouchEventType::Cancelled, m_touchMovePosition);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) setHighlighted(false);
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this on every move; the early return limits onPressStateChanged to real
    // changes.
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    onPressStateChanged();
}

void Widget::yieldTouchToScroll() {
    // The flag outlives the highlight: it stops later moves from lighting the widget again and
    // turns the release into Cancelled instead of Ended.
    m_yieldedToScroll = true;
    setHighlighted(false);
}

void Widget::onExit() {
    Node::onExit();
    // Off the stage the listener is paused: the touch in progress ends here.
    if (m_touchActive) {
        m_touchActive = false;
        setHighlighted(false);
        propagateTouch(TouchEventType::Cancelled, m_touchMovePosition);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(p);
}

// A widget can pass its own hitTest and still be hidden at that point, such as a row scrolled
// partly out of a clipping list. Parents that are not widgets are skipped, but the walk goes on
// above them.
bool Widget::isClippedOut(const Vec2& worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* widget = dynamic_cast<Widget*>(p);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return true;
    }
    return false;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch) {
    Vec2 p = touch->getLocation();
    // A refusal comes before any member is written, so it leaves the touch state as it was.
    if (!m_enabled || !isVisibleInTree() || !hitTest(p) || isClippedOut(p)) return false;
    // Handlers run below may drop the widget; this reference keeps its members valid until the
    // method returns.
    RefPtr<Widget> guard(this);
    m_touchBeganPosition = m_touchMovePosition = p;
    m_yieldedToScroll = false;
    m_touchActive = true;
    setHighlighted(true);
    propagateTouch(TouchEventType::Began, p);
    dispatchTouch(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    RefPtr<Widget> guard(this);
    Vec2 p = touch->getLocation();
    m_touchMovePosition = p;
    // Ancestors go first: if one calls yieldTouchToScroll while intercepting, the highlight below
    // already respects it on this same move.
    propagateTouch(TouchEventType::Moved, p);
    setHighlighted(!m_yieldedToScroll && m_enabled && hitTest(p) && !isClippedOut(p));
    dispatchTouch(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    RefPtr<Widget> guard(this);
    Vec2 p = touch->getLocation();
    m_touchEndPosition = p;
    m_touchActive = false;
    propagateTouch(TouchEventType::Ended, p);
    // Read after the ancestors had their chance to take the touch, and before the highlight is
    // cleared. It rests on the last Began or Moved, not on a new hit test: a finger dragged off
    // and lifted gives the callback Cancelled, though the ancestors were told Ended.
    bool over = m_highlighted && !m_yieldedToScroll;
    setHighlighted(false);
    if (over) {
        releaseUpEvent();
    } else {
        dispatchTouch(TouchEventType::Cancelled);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    RefPtr<Widget> guard(this);
    m_touchEndPosition = touch->getLocation();
    m_touchActive = false;
    propagateTouch(TouchEventType::Cancelled, m_touchEndPosition);
    setHighlighted(false);
    dispatchTouch(TouchEventType::Cancelled);
}

void Widget::releaseUpEvent() {
    dispatchTouch(TouchEventType::Ended);
}

void Widget::dispatchTouch(TouchEventType type) {
    if (!m_touchCallback) return;
    // The handler may replace the callback or drop this widget.
    TouchCallback callback = m_touchCallback;
    callback(this, type);
}

void Widget::propagateTouch(TouchEventType type, const Vec2& worldPoint) {
    if (!m_propagateTouches) return;
    // Every widget up to the root hears the phase, nearest first; none can stop it.
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(p)) widget->interceptTouchEvent(type, this, worldPoint);
    }
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, const Vec2&) {}

}  // namespace tin::ui
