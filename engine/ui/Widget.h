#pragma once
// The base of every UI widget: a node that can take touches, report them to
// one callback in four phases, carry a layout parameter, be found by name in
// a tree and be cloned with its widget children.
//
// Touches: a touch-enabled widget registers a one-by-one touch listener with
// its scene-graph priority, so the widget drawn on top is offered a touch
// first. It claims a touch that begins inside its content rectangle while it
// and all its ancestors are visible, it is enabled, and no clipping ancestor
// (a Layout with clipping on) cuts the point away. By default it swallows
// the touches it claims. The callback then sees Began, Moved for every move,
// and at the end Ended when the finger is released over the widget, or
// Cancelled when it is released elsewhere, when a list above it turned the
// touch into a scroll, or when the system cancelled the touch.
//
// Touch phases are also passed up to the nearest widgets above that
// intercept them (list views), so dragging on a list item scrolls the list
// while the item still sees every phase of its own touch.
#include <functional>
#include <string>

#include "engine/base/EventListener.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace tin {

class Touch;

namespace ui {

class LayoutParameter;

enum class TouchEventType { Began, Moved, Ended, Cancelled };

// `sender` is the widget (or, when game code calls a handler itself, any node).
using TouchCallback = std::function<void(Node* sender, TouchEventType type)>;

class Widget : public Node {
public:
    Widget();
    ~Widget() override;
    static Widget* create();
    bool init() override;

    // --- touches ----------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Replaces the callback (an empty function removes it).
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    const TouchCallback& getTouchEventListener() const { return m_touchCallback; }
    // Whether this widget's touch phases reach the list views above it (on by default).
    void setPropagateTouchEvents(bool propagate) { m_propagateTouches = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouches; }

    // A disabled widget takes no touches (a button shows its disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Pressed: a claimed touch is over the widget.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Whether `worldPoint` lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether a clipping ancestor cuts `worldPoint` away.
    bool isClippedOut(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleInTree() const;

    // World positions of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // A list view above turned the current touch into a scroll: the widget
    // lets go of its highlight and the touch ends as Cancelled.
    void yieldTouchToScroll();

    // --- layout -----------------------------------------------------------
    // Retained; placement inside a relative Layout.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return m_layoutParameter; }

    // Picture widgets take their picture's size while this is on (the
    // default); an explicit content size turns it off.
    void setSizeFromPicture(bool fromPicture);
    bool isSizeFromPicture() const { return m_sizeFromPicture; }
    void setContentSize(const Size& size) override;

    // --- copies and lookup --------------------------------------------------
    // A new widget (autoreleased) of the same class with the same properties,
    // pictures, callback and layout parameter, and clones of its widget
    // children (other nodes, such as armatures, are not copied).
    Widget* clone() const;

    // The touch listener while touch-enabled (tests, diagnostics).
    EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener.get(); }

protected:
    // For subclasses that size themselves from a picture: sets the content
    // size without turning size-from-picture off.
    void setContentSizeFromPicture(const Size& size);

    virtual Widget* createCloneInstance() const;
    // Copies what the class adds to a Widget; called on the new instance.
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // The highlight changed (a button shows its pressed picture).
    virtual void onPressStateChanged() {}
    // A touch phase of this widget or of a widget below it; list views
    // scroll with it. `sender` is the widget that holds the touch.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint);
    // A child's content size or layout parameter changed.
    virtual void onChildLayoutChanged(Widget* child);
    // Whether the widget cuts its children to its content rectangle.
    virtual bool clipsChildren() const { return false; }

    // Touch handling (the listener's callbacks).
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Runs the callback (and the class's own reaction, e.g. a check box toggles).
    virtual void releaseUpEvent();
    void dispatchTouch(TouchEventType type);

    void onContentSizeChanged() override;
    void onExit() override;

private:
    void propagateTouch(TouchEventType type, const Vec2& worldPoint);
    void notifyParentLayout();
    void registerTouchListener();
    void unregisterTouchListener();

    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_propagateTouches = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_yieldedToScroll = false;
    bool m_touchActive = false;
    bool m_sizeFromPicture = true;
    TouchCallback m_touchCallback;
    // Held, so that a dispatcher that dropped every listener (a reset) leaves
    // no dangling pointer behind.
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    LayoutParameter* m_layoutParameter = nullptr;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
};

// The first widget named `name` below `root` (not `root` itself), depth
// first in child order; names are compared exactly. Null when none.
Widget* seekWidgetByName(Node* root, const std::string& name);

template <class T>
T* seekWidget(Node* root, const std::string& name) {
    return dynamic_cast<T*>(seekWidgetByName(root, name));
}

}  // namespace ui
}  // namespace tin
