/*
 * Keeps an ordered list of items and lays them out along one axis inside an inner container. Items
 * are held twice, as children of the container and in m_items, which sets their order; the
 * container reports removals through forgetItem() so that the two agree. Changes to items,
 * settings or size end in refreshView(), which sizes the container, places the items and then
 * brings the scroll offset back into range. m_refreshing blocks nested calls, both during a
 * placement and while several changes are gathered into one.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace tin::ui {

// The container the items live in. It tells its list when an item leaves
// by any route (removeFromParent included) or changes size.
class ListInnerContainer : public Layout {
public:
    using Layout::init;
    static ListInnerContainer* create(ListView* list) { return createAndInit<ListInnerContainer>(list); }
    bool init(ListView* list) {
        m_list = list;
        return Layout::init();
    }
    void forgetList() { m_list = nullptr; }

    // The list is told before the base class removes the child, because removal may release it.
    // The parent check keeps a node that lives elsewhere from being dropped from the list.
    void removeChild(Node* child, bool cleanup) override {
        if (m_list && child && child->getParent() == this) m_list->forgetItem(child);
        Layout::removeChild(child, cleanup);
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        if (m_list) {
            // forgetItem() changes m_items and not the container's children, so this loop does not
            // erase from the sequence it walks.
            for (Node* child : getChildren()) m_list->forgetItem(child);
        }
        Layout::removeAllChildrenWithCleanup(cleanup);
    }

protected:
    void onChildLayoutChanged(Widget*) override {
        if (m_list) m_list->refreshView();
    }

private:
    ListView* m_list = nullptr;
};

ListView::ListView() = default;

ListView::~ListView() {
    // The container can outlive this part of the object, since base destructors run later. Cutting
    // the link stops it from calling back into a list that is already being destroyed.
    if (m_inner) static_cast<ListInnerContainer*>(m_inner)->forgetList();
}

ListView* ListView::create() {
    return createAndInit<ListView>();
}

bool ListView::init() {
    if (!Layout::init()) return false;
    m_inner = ListInnerContainer::create(this);
    if (!m_inner) return false;
    // Calls the Node version by name to bypass any override of addChild(): the container is the
    // list's own machinery, not an item.
    Node::addChild(m_inner, 0);
    setTouchEnabled(true);
    return true;
}

void ListView::setDirection(Direction direction) {
    m_direction = direction;
    // A gravity that belongs to the other direction has no meaning across the new one, so it is
    // replaced by Bottom or Left. A gravity that already fits is kept.
    if (horizontal() && (m_gravity == Gravity::Left || m_gravity == Gravity::Right ||
                         m_gravity == Gravity::CenterHorizontal)) {
        m_gravity = Gravity::Bottom;
    } else if (!horizontal() && (m_gravity == Gravity::Top || m_gravity == Gravity::Bottom ||
                                 m_gravity == Gravity::CenterVertical)) {
        m_gravity = Gravity::Left;
    }
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    m_itemsMargin = margin;
    refreshView();
}

// --- items ------------------------------------------------------------------

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<ssize_t>(m_items.size()));
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    TIN_ASSERT(item != nullptr, "ListView: null item");
    TIN_ASSERT(item == nullptr || item->getParent() == nullptr, "ListView: the item already has a parent");
    // Repeats the asserted conditions, so that a build in which the assertion does not stop still
    // leaves the list unchanged.
    if (!item || item->getParent()) return;
    index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(m_items.size()));
    // The item is recorded before it is attached, so any layout callback raised by addChild()
    // already finds it in the list.
    m_items.insert(m_items.begin() + index, item);
    m_refreshing = true;  // one placement below, not one per change
    m_inner->addChild(item, item->getLocalZOrder());
    m_refreshing = false;
    refreshView();
}

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (!item) {
        TIN_LOGW("ui", "ListView %s: no item %zd to remove", getName().c_str(), index);
        return;
    }
    m_inner->removeChild(item, true);
}

void ListView::removeLastItem() {
    if (!m_items.empty()) removeItem(static_cast<ssize_t>(m_items.size()) - 1);
}

void ListView::removeAllItems() {
    // Works on a copy because each removeChild() comes back through forgetItem() and erases from
    // m_items, which would invalidate a loop over it.
    std::vector<Widget*> items = m_items;
    m_refreshing = true;
    for (Widget* item : items) m_inner->removeChild(item, true);
    m_refreshing = false;
    refreshView();
}

void ListView::forgetItem(Node* child) {
    auto it = std::find(m_items.begin(), m_items.end(), child);
    // Children of the container that were never items are ignored here, as is an item already
    // forgotten.
    if (it == m_items.end()) return;
    m_items.erase(it);
    // A drag held by the leaving item (or a widget inside it) can never end
    // through it: the list lets go of it now.
    for (Node* n = m_dragSender; n; n = n->getParent()) {
        if (n == child) {
            m_dragging = false;
            m_dragSender = nullptr;
            break;
        }
    }
    refreshView();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(m_items.size())) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(const Widget* item) const {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<ssize_t>(it - m_items.begin());
}

const Size& ListView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

Vec2 ListView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

// --- placement ----------------------------------------------------------------

namespace {

Size boxOf(const Widget* item) {
    const Size& s = item->getContentSize();
    // A mirrored item has a negative scale but still takes up room, so the absolute value is used:
    // width 80 at scale -0.5 gives 40.
    return Size(s.width * std::fabs(item->getScaleX()), s.height * std::fabs(item->getScaleY()));
}

// An item that ignores its anchor is positioned by its lower left corner, which equals an anchor
// of zero in the placement formulas.
Vec2 anchorOf(const Widget* item) {
    return item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
}

// The lower edge of a box of `length` across a container of `across`.
float crossStart(bool low, bool high, float across, float length) {
    if (low) return 0;
    if (high) return across - length;
    return (across - length) * 0.5f;
}

}  // namespace

void ListView::refreshView() {
    // Sizing the container and moving items can raise layout callbacks that lead back here; the
    // flag ends that loop. The null check covers size changes before init() has made the
    // container.
    if (m_refreshing || !m_inner) return;
    m_refreshing = true;
    float total = 0;
    for (const Widget* item : m_items) total += horizontal() ? boxOf(item).width : boxOf(item).height;
    // Margins lie only between items: three items with a margin of 10 add 20. The count is tested
    // first because subtracting 1 from an unsigned zero would wrap.
    if (m_items.size() > 1) total += m_itemsMargin * static_cast<float>(m_items.size() - 1);

    const Size& list = getContentSize();
    Size inner = horizontal() ? Size(std::max(list.width, total), list.height)
                              : Size(list.width, std::max(list.height, total));
    // A vertical list keeps what is shown at its top; a horizontal one its left.
    float fromTop = m_inner->getPositionY() + m_inner->getContentSize().height - list.height;
    // fromTop had to be taken before this line, while the old height was in place. With a list 100
    // high and a container 300 high at y = -200, it is 0, the top. If the container grows to 350,
    // the new y is 100 - 350 + 0 = -250, again the top.
    m_inner->setContentSize(inner);
    placeItems(inner);
    if (horizontal()) {
        m_inner->setPosition(std::clamp(m_inner->getPositionX(), lowEnd(), 0.0f), 0);
    } else {
        m_inner->setPosition(0, std::clamp(list.height - inner.height + fromTop, lowEnd(), 0.0f));
    }
    m_refreshing = false;
}

void ListView::placeItems(const Size& inner) {
    // The y axis points up, so a vertical list starts at the container's upper edge and works
    // downwards.
    float cursor = horizontal() ? 0 : inner.height;
    for (Widget* item : m_items) {
        Size box = boxOf(item);
        Vec2 anchor = anchorOf(item);
        if (horizontal()) {
            float y =
                crossStart(m_gravity == Gravity::Bottom, m_gravity == Gravity::Top, inner.height, box.height);
            item->setPosition(cursor + anchor.x * box.width, y + anchor.y * box.height);
            cursor += box.width + m_itemsMargin;
        } else {
            float x =
                crossStart(m_gravity == Gravity::Left, m_gravity == Gravity::Right, inner.width, box.width);
            // The cursor marks the item's upper edge, and the anchor lies (1 - anchor.y) of the
            // height below it. From a cursor of 300, a box 40 high with anchor y 0.5 is put at
            // 280; with a margin of 10 the next cursor is 250.
            item->setPosition(x + anchor.x * box.width, cursor - (1 - anchor.y) * box.height);
            cursor -= box.height + m_itemsMargin;
        }
    }
}

// Left empty on purpose: the list sizes its container itself, and changes to items reach
// refreshView() through the container's own override.
void ListView::onChildLayoutChanged(Widget*) {}

void ListView::onContentSizeChanged() {
    Layout::onContentSizeChanged();
    refreshView();
}

// --- copies -------------------------------------------------------------------

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    auto* list = dynamic_cast<const ListView*>(model);
    if (!list) return;
    // The fields are set directly, since the setters would each refresh and setDirection() could
    // replace the gravity. One refresh at the end covers them all.
    m_direction = list->m_direction;
    m_gravity = list->m_gravity;
    m_itemsMargin = list->m_itemsMargin;
    m_bounce = list->m_bounce;
    m_inertia = list->m_inertia;
    refreshView();
}

void ListView::copyClonedChildren(const Widget* model) {
    auto* list = dynamic_cast<const ListView*>(model);
    if (!list) return;
    // Only the items are cloned. The copy already has its own container from init(), and pushing
    // the items fills both that container and m_items.
    for (const Widget* item : list->m_items) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
    // Must come after the items are added, since each insertion may move the container. The
    // refresh that follows brings the copied offset into the copy's own range.
    m_inner->setPosition(list->m_inner->getPosition());
    refreshView();
}

}  // namespace tin::ui
