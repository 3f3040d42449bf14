/*
 * Builds a toast as a colour layer with a text child, adds it to the running scene and leaves its
 * removal to an action sequence.
 */
#include "DesktopToastView.h"

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Text.h"

namespace tin {

namespace {

const int kToastZOrder = 10000;
const float kFontSize = 24.0f;
const float kPadding = 18.0f;
const float kFromBottom = 90.0f;

}  // namespace

void DesktopToastView::show(const std::string& message) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return;
    // The node name is the only link to an earlier toast, so no pointer can dangle when the scene
    // changes.
    if (Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();

    ui::Text* text = ui::Text::create(message, "", kFontSize);
    const Size textSize = text->getContentSize();
    // Padding is 18 on each side but 9 above and below: a 100 x 28 text gets a 136 x 46 box.
    const Size boxSize(textSize.width + 2 * kPadding, textSize.height + kPadding);
    LayerColor* box = LayerColor::create(Color4B(40, 40, 40, 220), boxSize.width, boxSize.height);
    box->setName(kNodeName);
    // Lets the text fade along with the box, since the actions run on the box alone.
    box->setCascadeOpacityEnabled(true);
    const Size win = director->getWinSize();
    box->setPosition((win.width - boxSize.width) / 2, kFromBottom);
    text->setPosition(boxSize.width / 2, boxSize.height / 2);
    box->addChild(text);
    box->setOpacity(0);
    scene->addChild(box, kToastZOrder);
    // Fades up to 220, the box colour's own alpha, and removes the box after 0.3 + 2 + 0.3 = 2.6
    // seconds.
    box->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 220), DelayTime::create(kShownSeconds),
                                    FadeOut::create(kFadeSeconds), RemoveSelf::create()));
}

}  // namespace tin
