/*
 * Each scheduled follow() measures the shown list afresh and sets the arrow's visibility, touch,
 * direction and place from it. The direction is kept in m_atEnd, which scroll() reads when a tap
 * ends to choose between a jump to the start and a step onward. scroll() then calls follow()
 * itself, so the arrow matches the new offset without waiting for the next scheduled call.
 */
#include "Widget/TrayArrow.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/ui/ListView.h"

namespace {

// From the window's right edge to the arrow's centre.
constexpr float kInset = 36;
// Scrolled this close to the end counts as there.
constexpr float kEndSlack = 4;

// How far the list's items reach beyond its view (0 when they fit).
float overflow(const tin::ui::ListView* list) {
    return std::max(0.0f, list->getInnerContainerSize().width - list->getContentSize().width);
}

}  // namespace

TrayArrow* TrayArrow::create(tin::ui::ListView* pens, tin::ui::ListView* colours) {
    return tin::createAndInit<TrayArrow>(pens, colours);
}

bool TrayArrow::init(tin::ui::ListView* pens, tin::ui::ListView* colours) {
    if (!Button::init(kPicture, kPicture, "") || !pens) return false;
    setName(kName);
    m_pens = pens;
    m_colours = colours;
    setPressedActionEnabled(true);
    addTouchEventListener([this](tin::Node*, tin::ui::TouchEventType type) {
        if (type == tin::ui::TouchEventType::Ended) scroll();
    });
    schedule([this](float) { follow(); }, "TrayArrow::follow");
    follow();
    return true;
}

tin::ui::ListView* TrayArrow::shownList() const {
    if (m_colours && m_colours->isVisible()) return m_colours;
    return m_pens->isVisible() ? m_pens : nullptr;
}

void TrayArrow::follow() {
    tin::ui::ListView* list = shownList();
    const float more = list ? overflow(list) : 0;
    // While the list is still moving the arrow stays visible but takes no touches.
    const bool shown = more > 0 && !list->isScrolling();
    setVisible(more > 0);
    setTouchEnabled(shown);
    if (!list || !getParent()) return;
    // The container's x runs from 0 at the start down to -more at the end, so its negative is the
    // distance scrolled. With 400 beyond the view, 396 or more counts as the end.
    m_atEnd = -list->getInnerContainerPosition().x >= more - kEndSlack;
    setScaleX(m_atEnd ? -1.0f : 1.0f);
    // The tray is drawn on past its list's view to the window's edge.
    const tin::Director* director = tin::Director::getInstance();
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - kInset;
    const float middle = list->convertToWorldSpace(tin::Vec2(0, list->getContentSize().height / 2)).y;
    setPosition(getParent()->convertToNodeSpace(tin::Vec2(right, middle)));
}

void TrayArrow::scroll() {
    tin::ui::ListView* list = shownList();
    if (!list) return;
    const float more = overflow(list);
    if (more <= 0) return;
    if (m_atEnd) {
        list->jumpToLeft();
    } else {
        const float now = -list->getInnerContainerPosition().x;
        // With a view of 800 and 1000 beyond it, the first tap goes from 0 to 600, or 60 percent;
        // the second would reach 1200 and is cut to 1000, or 100 percent.
        const float next = std::min(more, now + list->getContentSize().width * kPage);
        list->jumpToPercentHorizontal(next * 100 / more);
    }
    follow();
}
