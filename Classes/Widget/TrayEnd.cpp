/*
 * A scheduled follow() copies the list's visibility, places the tray end and then fits the list to
 * it. The placing has to come first, because both the spacer's width and the hiding of pens are
 * measured from leftEdge(). Those measurements are compared in world space, since the pens, the
 * list and the tray end have different parents.
 */
#include "Widget/TrayEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/ui/ListView.h"

namespace {

// The list's own closing spacer is at least this wide.
constexpr float kClosingSpacer = 100;
// A pen may reach this far under the tray end before it is hidden.
constexpr float kOverlap = 8;

float worldX(const tin::Node* node, float x) {
    return node->convertToWorldSpace(tin::Vec2(x, 0)).x;
}

}  // namespace

TrayEnd* TrayEnd::create(tin::ui::ListView* pens, tin::ui::Widget* item) {
    return tin::createAndInit<TrayEnd>(pens, item);
}

bool TrayEnd::init(tin::ui::ListView* pens, tin::ui::Widget* item) {
    if (!Layout::init() || !pens || !item) return false;
    setName(kName);
    m_pens = pens;
    m_item = item;
    setContentSize(item->getContentSize());
    item->setPosition(tin::Vec2());
    addChild(item);
    schedule([this](float) { follow(); }, "TrayEnd::follow");
    return true;
}

float TrayEnd::leftEdge() const {
    return worldX(this, 0);
}

void TrayEnd::follow() {
    setVisible(m_pens->isVisible());
    if (!getParent()) return;
    const tin::Director* director = tin::Director::getInstance();
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - kArrowRoom;
    const tin::Vec2 bottom = m_pens->convertToWorldSpace(tin::Vec2());
    setPosition(getParent()->convertToNodeSpace(tin::Vec2(right - getContentSize().width, bottom.y)));
    leaveRoomAtTheEnd();
    hidePensUnder();
}

void TrayEnd::hidePensUnder() {
    const std::vector<tin::ui::Widget*>& items = m_pens->getItems();
    const float left = leftEdge();
    // The first item and the closing spacer are left alone. Writing i + 1 < size() instead of i <
    // size() - 1 keeps an empty list from wrapping the unsigned size round.
    for (size_t i = 1; i + 1 < items.size(); ++i) {
        tin::ui::Widget* pen = items[i];
        // The pen's right edge decides: with the tray end at 900, a pen ending at 908 still shows
        // and one ending at 909 is hidden.
        pen->setVisible(worldX(pen, pen->getContentSize().width) <= left + kOverlap);
    }
}

void TrayEnd::leaveRoomAtTheEnd() {
    const std::vector<tin::ui::Widget*>& items = m_pens->getItems();
    if (items.size() < 2) return;
    tin::ui::Widget* spacer = items.back();
    const float viewRight = worldX(m_pens, m_pens->getContentSize().width);
    // If the view ends at 1000 and the tray end starts at 850, the spacer becomes 158 wide; if it
    // starts at 950, the sum is only 58 and the minimum of 100 holds.
    const float wanted = std::max(kClosingSpacer, std::ceil(viewRight - leftEdge() + kOverlap));
    if (spacer->getContentSize().width != wanted)
        spacer->setContentSize(tin::Size(wanted, spacer->getContentSize().height));
}
