#pragma once
// Rectangular clipping for widgets, with the GL scissor test. A clipping
// widget queues a push before its children and a pop after them; when the
// commands run, the rectangle (given in clip space, so it fits whatever
// target is drawn into: the screen or a render target) becomes window
// pixels of the current viewport and is intersected with the enclosing
// clip. The scissor box is axis-aligned: a rotated or tilted clipping widget
// clips to the bounds of its projected rectangle.
#include "engine/base/Math.h"

namespace tin {
class Renderer;
}

namespace tin::ui::clip {

// Queue the push (the node's content rectangle under `mvp`) and the pop.
void queuePush(Renderer* renderer, const Mat4& mvp, const Size& size);
void queuePop(Renderer* renderer);

// Clips in force while commands run (0 outside clipping widgets).
int depth();

}  // namespace tin::ui::clip
