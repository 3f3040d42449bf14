#pragma once
// Placing the widget tree of a layout file in a scene or a dialog.
//
// Every layout file is drawn for the 960 x 640 design area. At launch the
// design resolution is widened along one axis to the screen's aspect ratio
// (QVVisibleRect in Model/TNUtils.h), so in design units the window is the
// design area made wider (a 16:9 screen) or taller (a 4:3 screen), with the
// design area centred in it. A layout's root, 960 x 640 as read, has to be
// told how to sit in that larger window; a LayoutFit names the rule.
#include <string>

#include "engine/base/Math.h"

namespace tin {
class Node;
namespace ui {
class Widget;
}
}  // namespace tin

enum class LayoutFit {
    // The root takes the window size: the controls bound to an edge or the
    // centre by a relative layout parameter follow the real edges, and every
    // other direct child moves by half the extra width and height, so the
    // design area lies centred and positions computed from the window's
    // centre land where the layout meant them. The shell's scenes and dialogs.
    CentreDesignArea,
    // The root covers the window from its lower-left corner: edge-bound
    // controls follow the real edges, the others keep their distance from the
    // left and the bottom, where the colouring scene lays out its picture from.
    FromLowerLeft,
    // The root keeps the design area's size and lies centred in the window,
    // as the pieces of a dialog belong together.
    CentredDialog,
};

// The rule a root was fitted by, or null for a node addLayout did not add.
const LayoutFit* layoutFitOf(const tin::Node* root);
// Fits an added root again to the current window (it was resized and the
// design area moved by `shift`); the root's children that are not bound to
// an edge move with the design area where the rule centres it.
void refitLayout(tin::ui::Widget* root, const tin::Vec2& shift);

// Reads `file` (relative to the search paths), fits its root by `fit` and
// adds it to `parent` at z-order `z`. Returns the root, or null when the file
// cannot be read (the reader logs why; nothing is added).
tin::ui::Widget* addLayout(tin::Node* parent, const std::string& file, LayoutFit fit, int z = 0);
