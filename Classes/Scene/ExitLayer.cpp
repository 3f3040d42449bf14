/*
 * Puts yes and no pictures on the shared dialog and ties its two buttons to ending the application
 * or removing the dialog.
 */
#include "Scene/ExitLayer.h"

#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

ExitLayer* ExitLayer::create() {
    return tin::createAndInit<ExitLayer>();
}

bool ExitLayer::init() {
    if (!initDialog(kName, kReset)) return false;
    // The layout's pictures are the continue-or-reset question's; this one asks yes or no.
    if (auto* yes = tin::ui::seekWidget<tin::ui::Button>(this, "reset"))
        yes->loadTextureNormal("popup/yes.png");
    // Each lookup is checked, so a layout without one of these widgets still gives a working
    // dialog, only without that picture swapped.
    if (auto* no = tin::ui::seekWidget<tin::ui::Button>(this, "continue"))
        no->loadTextureNormal("popup/no.png");
    if (auto* text = tin::ui::seekWidget<tin::ui::ImageView>(this, "text"))
        text->loadTexture("popup/text_1.png");
    return true;
}

void ExitLayer::onResetButton() {
    tin::Director::getInstance()->end();
}

void ExitLayer::onContinueButton() {
    removeFromParentAndCleanup(true);
}
