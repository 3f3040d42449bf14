#pragma once
// A scrolling list of widgets (its items), horizontal or vertical. The items
// are children of the inner container, which the list moves to scroll; the
// list places the items one after the other (a horizontal list from the left
// edge, a vertical one from the top) with the item margin between them, at
// once whenever an item is added, removed or changes size. The inner
// container is as large as the items need, and never smaller than the list.
//
// Scrolling: a drag on the list or on one of its items moves the inner
// container once the finger has moved more than kScrollThreshold along the
// list; from then on the item's touch ends as Cancelled (a scroll is not a
// tap). Released with speed, the container glides on and slows down
// (inertia). With bounce on, a drag past an end stretches (at half speed,
// at most half the list's length) and springs back in kBounceTime after
// release; without it the container stops at the ends.
//
// Offsets: a horizontal list shows its left end at inner x = 0 and its
// right end at x = list width - inner width; a vertical list shows its top
// at inner y = list height - inner height and its bottom at y = 0.
#include <sys/types.h>

#include <vector>

#include "engine/ui/Layout.h"

namespace tin::ui {

class ListView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };
    // Where items sit across the list: Left/CenterHorizontal/Right for a
    // vertical list, Top/CenterVertical/Bottom for a horizontal one.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static constexpr float kScrollThreshold = 10.0f;
    static constexpr float kBounceTime = 0.3f;

    ListView();
    ~ListView() override;
    static ListView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_itemsMargin; }

    // --- items ----------------------------------------------------------
    void pushBackCustomItem(Widget* item);
    // At `index` (0 to the item count; larger appends).
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indices are ignored (logged).
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null for an index out of range.
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const { return m_items; }
    // -1 when `item` is not an item of this list.
    ssize_t getIndex(const Widget* item) const;
    // Places the items and sizes the inner container now (done automatically).
    void refreshView();

    Layout* getInnerContainer() const { return m_inner; }
    const Size& getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;

    // --- scrolling ------------------------------------------------------
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    // Dragged, gliding or springing back.
    bool isScrolling() const;

    // Put the container at once (any glide or spring stops).
    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();
    // 0 shows the left end, 100 the right end (clamped to 0..100).
    void jumpToPercentHorizontal(float percent);
    // 0 shows the top, 100 the bottom (clamped to 0..100).
    void jumpToPercentVertical(float percent);

    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;
    void onChildLayoutChanged(Widget* child) override;
    void onContentSizeChanged() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    friend class ListInnerContainer;
    enum class Motion { None, Inertia, Bounce };
    struct Sample {
        double time;
        float position;
    };

    void forgetItem(Node* child);
    void placeItems(const Size& inner);
    bool horizontal() const { return m_direction == Direction::Horizontal; }
    float axis(const Vec2& p) const { return horizontal() ? p.x : p.y; }
    float listLength() const;
    // The scroll range of the container offset along the list: [low, 0].
    float lowEnd() const;
    float offset() const;
    void setOffset(float value);
    void stopMotion();

    void beginDrag(Widget* sender, const Vec2& p);
    void moveDrag(Widget* sender, const Vec2& p);
    void endDrag();
    void applyDrag(float delta);
    void addSample(float position);
    float releaseVelocity() const;
    void startBounceBack();
    void stepInertia(float dt);
    void stepBounce(float dt);

    Direction m_direction = Direction::Vertical;
    Gravity m_gravity = Gravity::Left;
    float m_itemsMargin = 0;
    Layout* m_inner = nullptr;
    std::vector<Widget*> m_items;
    bool m_refreshing = false;

    bool m_bounce = false;
    bool m_inertia = true;
    bool m_dragging = false;
    bool m_scrolled = false;
    Widget* m_dragSender = nullptr;
    Vec2 m_dragStart;
    Vec2 m_lastPoint;
    std::vector<Sample> m_samples;
    Motion m_motion = Motion::None;
    float m_velocity = 0;
    float m_bounceFrom = 0;
    float m_bounceTo = 0;
    float m_bounceTime = 0;
};

}  // namespace tin::ui
