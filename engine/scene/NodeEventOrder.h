#pragma once
// The scene graph's answers to the event dispatcher (whether a node runs,
// the nodes below it, the draw order); Node installs them once, before any
// node can be handed to the dispatcher.
namespace tin {

void installNodeEventOrder();
// A node was added, removed or moved among its siblings: the dispatcher's
// cached order of scene-graph listeners is out of date.
void noteSceneTreeChanged();

}  // namespace tin
