#pragma once
// Our layout files are drawn for the 960 x 640 design area; the window is
// wider (16:9) or taller (4:3) in design units. Fitting a layout's root to
// the window keeps the design area centred in it: the root takes the window
// size, so the controls bound to its edges or centre (relative layout
// parameters) move with the real edges, and every other direct child moves
// by half the extra width and height. Positions the scenes compute from the
// window's centre then land where the layout meant them.
namespace tin::ui {
class Widget;
}

void fitLayoutToWindow(tin::ui::Widget* root);
