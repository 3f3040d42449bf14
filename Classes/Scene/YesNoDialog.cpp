/*
 * Wires both buttons of the question to one handler, which tells them apart by the sender's name
 * and calls the subclass's answer. initDialog() shows the banner and TouchDown() hides it again
 * before the answer runs.
 */
#include "Scene/YesNoDialog.h"

#include "Model/AdsManager.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"

bool YesNoDialog::initDialog(const std::string& name) {
    if (!Layer::init()) return false;
    setName(name);
    if (tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea)) {
        auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { TouchDown(sender, type); };
        quickButton("reset", root, handler);
        quickButton("continue", root, handler);
    }
    AdsManager::getInstance()->showBanner();
    return true;
}

void YesNoDialog::TouchDown(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended) return;
    // Copied first and used last: the answer's handler may close the dialog, and nothing here
    // touches the dialog afterwards.
    const std::string name = sender->getName();
    AudioHelper::getInstance()->playDefaultSound();
    AdsManager::getInstance()->hideBanner();
    if (name == "reset") {
        onResetButton();
    } else if (name == "continue") {
        onContinueButton();
    }
}
