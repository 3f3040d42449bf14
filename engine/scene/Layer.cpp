/*
 * Sets up a node of the design size, placed by its corner but scaled and turned about its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/SceneServices.h"

namespace tin {

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneServices::getInstance()->getDesignSize());
    return true;
}

}  // namespace tin
