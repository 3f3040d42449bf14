/*
 * Shows or removes the turn-the-phone picture through the Director's single overlay slot, so
 * taking it down and failing to load it both end in an empty slot.
 */
#include "Scene/PortraitNotice.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

void showPortraitNotice(bool shown) {
    tin::Director* director = tin::Director::getInstance();
    if (!shown) {
        director->setOverlayNode(nullptr);
        return;
    }
    tin::Sprite* picture = tin::Sprite::create(kTurnPhonePicture);
    if (!picture) {
        TIN_LOGE("layout", "%s is missing: the portrait window shows no notice", kTurnPhonePicture);
        director->setOverlayNode(nullptr);
        return;
    }
    // Centred in the bar above the game, as large as the bar leaves room for.
    const tin::Size window = director->getWindowSizeInUnits();
    const tin::Size game = director->getWinSize();
    const float bar = (window.height - game.height) / 2;
    const tin::Size size = picture->getContentSize();
    // With a 480 x 1000 window, a 480 x 320 game and a 200 x 200 picture, the bar is 340 high and
    // the scale is min(1.92, 1.36, 2) = 1.36.
    const float scale = std::min({window.width * 0.8f / size.width, bar * 0.8f / size.height, 2.0f});
    // A window no taller than the game gives a zero or negative bar; the clamp keeps the picture
    // from being mirrored.
    picture->setScale(std::max(scale, 0.0f));
    picture->setPosition(window.width / 2, window.height - bar / 2);
    director->setOverlayNode(picture);
}
