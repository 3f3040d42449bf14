#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

namespace tin {

Layer* Layer::create() {
    return createAndInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace tin
