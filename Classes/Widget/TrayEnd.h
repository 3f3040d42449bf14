#pragma once
// The pen pinned at the pens tray's visible end (the fill bucket), so that a
// child sees it and reaches it without swiping at every window shape. It
// stands at the window's right edge, left of the tray's arrow (TrayArrow),
// level with the pens list, shown and slid with it; the list scrolls on
// under it: the pens that reach it are hidden, and the list's end leaves
// room for it, so the last pen stops left of it.
#include "engine/ui/Layout.h"

namespace tin::ui {
class ListView;
}

class TrayEnd : public tin::ui::Layout {
public:
    static constexpr const char* kName = "tray-end";
    // From the window's right edge to the pinned pen's right edge: room for
    // the arrow.
    static constexpr float kArrowRoom = 76;

    // Pins `item` (a pen item, its touches its own) beside `pens` (not owned:
    // the tray end goes with it).
    static TrayEnd* create(tin::ui::ListView* pens, tin::ui::Widget* item);
    virtual bool init(tin::ui::ListView* pens, tin::ui::Widget* item);

    tin::ui::Widget* item() const { return m_item; }
    // The tray end's left edge in world space: where the list's pens stop.
    float leftEdge() const;

private:
    void follow();
    void hidePensUnder();
    void leaveRoomAtTheEnd();

    tin::ui::ListView* m_pens = nullptr;
    tin::ui::Widget* m_item = nullptr;
};
