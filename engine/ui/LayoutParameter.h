#pragma once
// How a widget is placed inside a relative Layout: against one edge or
// corner of the parent (or its centre), kept a margin away from the edges
// it is aligned to. Margins along a centred axis are not used.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin::ui {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class LayoutParameter : public Ref {
public:
    enum class Type { None, Relative };
    virtual Type getType() const { return Type::None; }
    // A new parameter (autoreleased) with the same values.
    virtual LayoutParameter* clone() const;

    void setMargin(const Margin& margin) { m_margin = margin; }
    const Margin& getMargin() const { return m_margin; }

    static LayoutParameter* create();
    bool init() { return true; }

private:
    Margin m_margin;
};

enum class RelativeAlign {
    None,
    TopLeft,
    Top,  // horizontally centred
    TopRight,
    Left,  // vertically centred
    Center,
    Right,  // vertically centred
    BottomLeft,
    Bottom,  // horizontally centred
    BottomRight,
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    static RelativeLayoutParameter* create();
    static RelativeLayoutParameter* create(RelativeAlign align, const Margin& margin);
    Type getType() const override { return Type::Relative; }
    LayoutParameter* clone() const override;

    void setAlign(RelativeAlign align) { m_align = align; }
    RelativeAlign getAlign() const { return m_align; }

private:
    RelativeAlign m_align = RelativeAlign::None;
};

// Where a child of bounding size `childSize` (content size times scale) and
// anchor point `anchor` is positioned for `align` and `margin` inside a
// parent of size `parentSize`; `current` is kept for RelativeAlign::None.
Vec2 relativePosition(RelativeAlign align, const Margin& margin, const Size& parentSize,
                      const Size& childSize, const Vec2& anchor, const Vec2& current);

}  // namespace tin::ui
