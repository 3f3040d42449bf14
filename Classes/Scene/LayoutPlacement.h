#pragma once
// Where a layout file's root goes in the window. Layouts are drawn for the
// 960 x 640 design area; the window is that area widened along one axis.
namespace tin::ui {
class Widget;
}

// A scene's own layout: the root covers the whole window from its lower-left
// corner, so that the controls put against an edge by their layout
// parameters stay against the real edge, and those placed by position keep
// their place from the left and the bottom, where the scene's picture is
// laid out from too.
void placeLayoutInWindow(tin::ui::Widget* root);
// A dialog: the root keeps the design area's size and lies centred in the
// window, as the dialog's pieces belong together.
void placeLayoutCentred(tin::ui::Widget* root);
