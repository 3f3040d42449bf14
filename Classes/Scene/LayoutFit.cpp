/*
 * Centres a layout's content by shifting the children placed by position and enlarging the root,
 * from which the aligned children take their place.
 */
#include "Scene/LayoutFit.h"

#include "Model/TNUtils.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"

namespace {

bool followsTheEdges(const tin::Node* child) {
    const auto* widget = dynamic_cast<const tin::ui::Widget*>(child);
    if (!widget) return false;
    const auto* relative =
        dynamic_cast<const tin::ui::RelativeLayoutParameter*>(widget->getLayoutParameter());
    return relative && relative->getAlign() != tin::ui::RelativeAlign::None;
}

}  // namespace

void fitLayoutToWindow(tin::ui::Widget* root) {
    if (!root) return;
    const tin::Size window = quickWinSize();
    const tin::Size drawn = root->getContentSize();
    // A 960 x 640 root in a 1136 x 640 window gives a shift of (88, 0). Once the root has the
    // window's size the shift is zero, so a second call moves nothing.
    const tin::Vec2 shift((window.width - drawn.width) / 2, (window.height - drawn.height) / 2);
    if (shift.x == 0 && shift.y == 0) return;
    for (tin::Node* child : root->getChildren()) {
        if (!followsTheEdges(child)) child->setPosition(child->getPosition() + shift);
    }
    root->setContentSize(window);
}
