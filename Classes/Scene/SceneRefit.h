#pragma once
// Lays a scene that is already built out again for a window of another
// size: the design area is fitted as at launch (QVVisibleRect) and every
// scene keeps its state (dialogs, scroll positions, the colouring canvas and
// its zoom) while its nodes follow the new window.
//
// The rules follow how the scenes were laid out in the first place:
// - a layout root fitted by addLayout is fitted again by its rule (the
//   CentreDesignArea and FromLowerLeft roots take the window size, so the
//   controls bound to an edge by a relative layout parameter follow the new
//   edges; the other children of a CentreDesignArea root, and CentredDialog
//   roots, move with the design area);
// - a node that covers the whole window from its lower-left corner (a
//   layer, a dimming backdrop) takes the new window size and its children
//   are refitted by the same rules;
// - any other node moves with the design area's centre.
// A scene or a node that needs more derives from RefitsItself.
#include "engine/base/Math.h"

namespace tin {
class Node;
}

class RefitsItself {
public:
    virtual ~RefitsItself() = default;
    // The window (in design units) went from `before` to `after`; the
    // design area has moved by `shift`. A node that covers the window takes
    // the new size itself.
    virtual void refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) = 0;
};

// Fits the design area to a frame of that many pixels, as at launch; a
// portrait frame (a phone held upright) gets the landscape fit of the same
// screen turned, shown letterboxed, and the picture asking to turn it.
void fitWindow(const tin::Size& frame);
// True while the frame is portrait (the notice is up).
bool isWindowPortrait();
// fitWindow for the Director's frame size, then refitScene for the running
// scene and the one about to replace it.
void refitToWindow();
// Calls refitToWindow whenever the Director's window is resized
// (Director::EVENT_WINDOW_RESIZED); the launch installs it.
void listenForWindowResizes();

// Refits `scene` from a window of `before` design units to the current one.
void refitScene(tin::Node* scene, const tin::Size& before);
// The generic rules for one node and for the children of `parent` (a
// RefitsItself scene uses them for the parts that need nothing special).
void refitNode(tin::Node* node, const tin::Size& before, const tin::Size& after, const tin::Vec2& shift);
void refitChildren(tin::Node* parent, const tin::Size& before, const tin::Size& after,
                   const tin::Vec2& shift);
