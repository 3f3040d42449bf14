#include "Scene/ExitLayer.h"

#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

ExitLayer* ExitLayer::create() {
    return tin::createAndInit<ExitLayer>();
}

bool ExitLayer::init() {
    if (!initDialog(kName)) return false;
    if (tin::ui::Widget* root = getRoot()) {
        if (auto* yes = tin::ui::seekWidget<tin::ui::Button>(root, "reset"))
            yes->loadTextureNormal("popup/yes.png");
        if (auto* no = tin::ui::seekWidget<tin::ui::Button>(root, "continue"))
            no->loadTextureNormal("popup/no.png");
        if (auto* text = tin::ui::seekWidget<tin::ui::ImageView>(root, "text"))
            text->loadTexture("popup/text_1.png");
    }
    return true;
}

void ExitLayer::onResetButton() {
    tin::Director::getInstance()->end();
}

void ExitLayer::onContinueButton() {
    removeFromParentAndCleanup(true);
}
