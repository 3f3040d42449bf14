#include "Scene/ExitLayer.h"

#include "Model/AdsManager.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

ExitLayer* ExitLayer::create() {
    return tin::createAndInit<ExitLayer>();
}

bool ExitLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (root) {
        auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { TouchDown(sender, type); };
        // The continue-or-reset layout, with its pictures swapped for a yes/no question.
        if (tin::ui::Button* yes = quickButton("reset", root, handler))
            yes->loadTextureNormal("popup/yes.png");
        if (tin::ui::Button* no = quickButton("continue", root, handler))
            no->loadTextureNormal("popup/no.png");
        if (auto* text = tin::ui::seekWidget<tin::ui::ImageView>(root, "text"))
            text->loadTexture("popup/text_1.png");
    }
    AdsManager::getInstance()->showBanner();
    return true;
}

void ExitLayer::TouchDown(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended) return;
    const std::string name = sender->getName();
    AudioHelper::getInstance()->playDefaultSound();
    AdsManager::getInstance()->hideBanner();
    if (name == "reset") {
        tin::Director::getInstance()->end();
    } else if (name == "continue") {
        removeFromParentAndCleanup(true);
    }
}
