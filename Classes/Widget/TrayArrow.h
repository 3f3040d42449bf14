#pragma once
// The arrow at the right end of the pen tray that shows a child the tray
// goes on: it shows while the visible list (the pens, or the colours of a
// pen) holds more than fits, and a tap scrolls that list most of a view
// further; at the end it turns round and a tap goes back to the start. It
// follows whichever of its lists is shown and the window's right edge.
#include "engine/ui/Button.h"

namespace tin::ui {
class ListView;
}

class TrayArrow : public tin::ui::Button {
public:
    static constexpr const char* kName = "more";
    static constexpr const char* kPicture = "rq/more.png";
    // Of the view a tap scrolls.
    static constexpr float kPage = 0.75f;

    // Follows `pens` and `colours` (not owned: the arrow goes with them).
    static TrayArrow* create(tin::ui::ListView* pens, tin::ui::ListView* colours);
    virtual bool init(tin::ui::ListView* pens, tin::ui::ListView* colours);

    // The list shown, or null.
    tin::ui::ListView* shownList() const;
    // True when a tap goes back to the start.
    bool atEnd() const { return m_atEnd; }
    void scroll();

private:
    void follow();

    tin::ui::ListView* m_pens = nullptr;
    tin::ui::ListView* m_colours = nullptr;
    bool m_atEnd = false;
};
