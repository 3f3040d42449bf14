/*
 * Plays the animation that follows a save as separate action sequences that start together. init
 * builds the button, its tick (through addTick) and the flying picture, each with its own
 * sequence. Nothing signals between them: the bounce and the tick wait for the picture by delays
 * derived from kFlightSeconds. A last sequence on the node itself removes everything at
 * kShownSeconds.
 */
#include "Scene/SavedFlight.h"

#include "Model/TNUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Actions.h"

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kBounceSeconds = 0.12f;
// The picture ends this big (in design units) as it enters the button.
constexpr float kLandingSize = 40.0f;

}  // namespace

SavedFlight* SavedFlight::create(tin::Texture2D* picture, const tin::Vec2& from, float fromScale) {
    return tin::createAndInit<SavedFlight>(picture, from, fromScale);
}

// "Saved!" for a child who cannot read: a green tick pops onto the button's
// corner as the picture goes in.
void SavedFlight::addTick(tin::Node* button) {
    tin::Sprite* tick = tin::Sprite::create(kTickPicture);
    if (!tick) return;
    tick->setName(kTickName);
    const tin::Size size = button->getContentSize();
    tick->setPosition(size.width * 0.85f, size.height * 0.85f);
    tick->setScale(0.0f);
    tick->runAction(
        tin::Sequence::create(tin::DelayTime::create(kFlightSeconds),
                              tin::EaseOut::create(tin::ScaleTo::create(kPopSeconds, 1.0f), 2.0f)));
    button->addChild(tick, 1);
}

// In a 960 x 640 window this gives (790, 582), level with the middle of the save button.
tin::Vec2 SavedFlight::buttonPosition() {
    // The save button is 84 wide, 16 from the top-right corner.
    return tin::Vec2(quickWinWidth() - 16 - 84 - 70, quickWinHeight() - 16 - 42);
}

bool SavedFlight::init(tin::Texture2D* picture, const tin::Vec2& from, float fromScale) {
    if (!Node::init()) return false;
    setName(kName);
    const tin::Vec2 to = buttonPosition();
    tin::Sprite* button = tin::Sprite::create(kButtonPicture);
    if (button) {
        button->setPosition(to);
        button->setScale(0.0f);
        // The steps add up to kShownSeconds: 0.25 pop + 0.55 wait = 0.8, when the picture lands,
        // then 0.24 bounce, 0.86 rest and 0.3 fade = 2.2. Both waits are differences and must stay
        // above zero when a duration changes.
        button->runAction(tin::Sequence::create(
            tin::EaseOut::create(tin::ScaleTo::create(kPopSeconds, 1.0f), 2.0f),
            tin::DelayTime::create(kFlightSeconds - kPopSeconds), tin::ScaleTo::create(kBounceSeconds, 1.25f),
            tin::ScaleTo::create(kBounceSeconds, 1.0f),
            tin::DelayTime::create(kShownSeconds - kFlightSeconds - 2 * kBounceSeconds - 0.3f),
            tin::FadeOut::create(0.3f)));
        addChild(button, 0);
        addTick(button);
    }
    if (picture) {
        tin::Sprite* flying = tin::Sprite::createWithTexture(picture);
        const tin::Size size = flying->getContentSize();
        // The longer side ends at kLandingSize: 960 x 640 shrinks by 40 / 960, about 0.042. A zero
        // width skips the division.
        const float landing = size.width > 0 ? kLandingSize / std::max(size.width, size.height) : 0.0f;
        // The world position is used as a local one, so this node has to stay unmoved and unscaled
        // under a parent at the world origin.
        flying->setPosition(from);
        flying->setScale(fromScale);
        flying->runAction(tin::Sequence::create(
            tin::Spawn::create(tin::EaseIn::create(tin::MoveTo::create(kFlightSeconds, to), 2.0f),
                               tin::ScaleTo::create(kFlightSeconds, landing)),
            tin::RemoveSelf::create()));
        addChild(flying, 1);
    }
    runAction(tin::Sequence::create(tin::DelayTime::create(kShownSeconds), tin::RemoveSelf::create()));
    return true;
}
