/*
 * Makes a sprite that moves to and fro for ever, with a distance and pace chosen by its tag.
 * Creation only schedules the start; the tag is read when the delay has passed, so it must be set
 * by then.
 */
#include "Scene/CloudSprite.h"

#include "engine/scene/actions/Actions.h"

CloudSprite* CloudSprite::create(const std::string& file, int type) {
    auto* cloud = tin::createInitialised<CloudSprite>([&](CloudSprite* c) { return c->initWithFile(file); });
    if (!cloud) return nullptr;
    cloud->initAnimation();
    cloud->setTag(type);
    return cloud;
}

bool CloudSprite::initAnimation() {
    scheduleOnce([this](float dt) { changeDirection(dt); }, kStartDelay, "CloudSprite::changeDirection");
    return true;
}

namespace {

// The way back is the same step negated, so the cloud does not creep away over many rounds. Type
// 99 takes 6 + 4 + 7 + 3 = 20 seconds a round.
tin::Action* drift(const tin::Vec2& by, float out, float pause, float back, float rest) {
    return tin::RepeatForever::create(
        tin::Sequence::create(tin::MoveBy::create(out, by), tin::DelayTime::create(pause),
                              tin::MoveBy::create(back, by * -1.0f), tin::DelayTime::create(rest)));
}

}  // namespace

void CloudSprite::changeDirection(float) {
    switch (getTag()) {
        case CloudTypeSlow:
            runAction(drift(tin::Vec2(275, -15), 6, 4, 7, 3));
            break;
        case CloudTypeSlower:
            runAction(drift(tin::Vec2(180, -20), 7, 3, 8, 3));
            break;
        default:
            break;
    }
}
