/*
 * Turns an alignment and margins into a child's position inside its parent, and creates and copies
 * the parameter objects that carry those values. relativePosition() splits the alignment into one
 * side per axis, finds the lower edge of the child's box on each axis, then moves from that edge
 * to the anchor point. The placement helpers keep no state, so the result depends on the arguments
 * alone.
 */
#include "engine/ui/LayoutParameter.h"

namespace tin::ui {

LayoutParameter* LayoutParameter::create() {
    return createAndInit<LayoutParameter>();
}

LayoutParameter* LayoutParameter::clone() const {
    // The margin is the only value held at this level; a subclass with more fields needs its own
    // clone(), or a copy would lose them.
    LayoutParameter* copy = create();
    copy->setMargin(m_margin);
    return copy;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    return createAndInit<RelativeLayoutParameter>();
}

RelativeLayoutParameter* RelativeLayoutParameter::create(RelativeAlign align, const Margin& margin) {
    RelativeLayoutParameter* p = create();
    p->setAlign(align);
    p->setMargin(margin);
    return p;
}

LayoutParameter* RelativeLayoutParameter::clone() const {
    return create(m_align, getMargin());
}

namespace {

enum class Side { Low, Middle, High };

// The lower edge of the child's box along one axis.
float boxStart(Side side, float lowMargin, float highMargin, float parentLength, float childLength) {
    switch (side) {
        case Side::Low:
            return lowMargin;
        case Side::High:
            return parentLength - highMargin - childLength;
        case Side::Middle:
            break;
    }
    return (parentLength - childLength) * 0.5f;
}

Side horizontalSide(RelativeAlign align) {
    switch (align) {
        case RelativeAlign::TopLeft:
        case RelativeAlign::Left:
        case RelativeAlign::BottomLeft:
            return Side::Low;
        case RelativeAlign::TopRight:
        case RelativeAlign::Right:
        case RelativeAlign::BottomRight:
            return Side::High;
        // Top, Center and Bottom end here. None would too, but relativePosition() returns before
        // asking.
        default:
            return Side::Middle;
    }
}

Side verticalSide(RelativeAlign align) {
    switch (align) {
        case RelativeAlign::BottomLeft:
        case RelativeAlign::Bottom:
        case RelativeAlign::BottomRight:
            return Side::Low;
        case RelativeAlign::TopLeft:
        case RelativeAlign::Top:
        case RelativeAlign::TopRight:
            return Side::High;
        default:
            return Side::Middle;
    }
}

}  // namespace

Vec2 relativePosition(RelativeAlign align, const Margin& margin, const Size& parentSize,
                      const Size& childSize, const Vec2& anchor, const Vec2& current) {
    if (align == RelativeAlign::None) return current;
    float x = boxStart(horizontalSide(align), margin.left, margin.right, parentSize.width, childSize.width);
    float y = boxStart(verticalSide(align), margin.bottom, margin.top, parentSize.height, childSize.height);
    // Positions refer to the anchor point, not the box edge. With a parent 200 wide, a child 50
    // wide, right alignment and a right margin of 10, the box starts at 200 - 10 - 50 = 140, and
    // an anchor x of 0.5 gives 140 + 25 = 165.
    return Vec2(x + anchor.x * childSize.width, y + anchor.y * childSize.height);
}

}  // namespace tin::ui
