/*
 * Sets up a root node whose content size is the design size read once, at the time of init.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneServices.h"

namespace tin {

Scene* Scene::create() {
    return createAndInit<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneServices::getInstance()->getDesignSize());
    return true;
}

}  // namespace tin
