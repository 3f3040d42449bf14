/*
 * Builds a small node tree for one message and adds it to the running scene: a dark box, the text
 * and, for the save-failed message, a sign to its left. Nothing is kept here between calls; an
 * earlier toast is found by its node name. An action sequence fades the box and finally removes
 * it.
 */
#include "DesktopToastView.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Text.h"

namespace tin {

namespace {

const int kToastZOrder = 10000;
const float kFontSize = 24.0f;
const float kPadding = 18.0f;
const float kFromBottom = 90.0f;
const float kSignSize = 64.0f;

// A toast saying nothing was saved carries a sign a parent who does not read
// the language (or a child) still understands: the colouring scene's save
// button crossed out in red.
bool saysNotSaved(const std::string& message) {
    // An exact match, so any change to the wording at the caller loses the sign.
    return message == DesktopToastView::kNotSavedMessage;
}

// Gives null when either picture is unavailable, and the toast then shows its text alone.
Node* notSavedSign() {
    Sprite* button = Sprite::create(DesktopToastView::kSignPicture);
    Sprite* cross = Sprite::create(DesktopToastView::kSignCross);
    if (!button || !cross) return nullptr;
    const Size size = button->getContentSize();
    const float buttonScale = size.width > 0 ? kSignSize / size.width : 1.0f;
    button->setScale(buttonScale);
    // The cross covers the button's lower right part, in the button's space.
    const float crossWidth = std::max(1.0f, cross->getContentSize().width);
    // The cross inherits the button's scale, so that is divided out. With a button 128 wide (scale
    // 0.5) and a cross 32 wide, this gives 35.2 / 16 = 2.2, which shows as 35.2 units.
    cross->setScale(kSignSize * 0.55f / (crossWidth * buttonScale));
    cross->setPosition(size.width * 0.8f, size.height * 0.2f);
    button->addChild(cross);
    button->setCascadeOpacityEnabled(true);
    button->setName(DesktopToastView::kSignName);
    return button;
}

}  // namespace

void DesktopToastView::show(const std::string& message) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return;
    if (Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();

    ui::Text* text = ui::Text::create(message, "", kFontSize);
    Node* sign = saysNotSaved(message) ? notSavedSign() : nullptr;
    const Size textSize = text->getContentSize();
    const float signWidth = sign ? kSignSize + kPadding : 0.0f;
    const float height = std::max(textSize.height, sign ? kSignSize : 0.0f) + kPadding;
    // A 200 by 30 text gives a box of 236 by 48; with the sign, 318 by 82.
    const Size boxSize(textSize.width + signWidth + 2 * kPadding, height);
    LayerColor* box = LayerColor::create(Color4B(40, 40, 40, 220), boxSize.width, boxSize.height);
    box->setName(kNodeName);
    box->setCascadeOpacityEnabled(true);
    const Size win = director->getWinSize();
    box->setPosition((win.width - boxSize.width) / 2, kFromBottom);
    if (sign) {
        sign->setPosition(kPadding + kSignSize / 2, boxSize.height / 2);
        box->addChild(sign);
    }
    text->setPosition(signWidth + kPadding + textSize.width / 2, boxSize.height / 2);
    box->addChild(text);
    // Starts invisible, so that the fade-in has no opaque first frame. It rises to 220, the box
    // colour's own alpha, and the cascade carries it to the text and sign. The whole run takes 0.3
    // + 2.0 + 0.3 = 2.6 seconds.
    box->setOpacity(0);
    scene->addChild(box, kToastZOrder);
    box->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 220), DelayTime::create(kShownSeconds),
                                    FadeOut::create(kFadeSeconds), RemoveSelf::create()));
}

}  // namespace tin
