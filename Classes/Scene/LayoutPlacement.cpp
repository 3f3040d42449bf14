/*
 * Puts a layout's root either over the whole window or, unresized, at the design area's offset; a
 * null root is ignored.
 */
#include "Scene/LayoutPlacement.h"

#include "Model/TNUtils.h"
#include "engine/ui/Widget.h"

void placeLayoutInWindow(tin::ui::Widget* root) {
    if (!root) return;
    root->setPosition(tin::Vec2());
    root->setContentSize(quickWinSize());
}

void placeLayoutCentred(tin::ui::Widget* root) {
    if (!root) return;
    root->setPosition(namespaceQV::QVVisibleRect::getDesignOffset());
}
