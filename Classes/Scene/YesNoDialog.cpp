/*
 * Builds the two-button question from its layout, puts the agreeing answer on the right and shows
 * the banner. Both buttons report to one handler, which tells them apart by node name and calls
 * the subclass's answer.
 */
#include "Scene/YesNoDialog.h"

#include "Model/AdsManager.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"

bool YesNoDialog::initDialog(const std::string& name, const std::string& goOn) {
    if (!Layer::init()) return false;
    setName(name);
    if (tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea)) {
        auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { TouchDown(sender, type); };
        tin::ui::Widget* reset = quickButton(kReset, root, handler);
        tin::ui::Widget* more = quickButton(kContinue, root, handler);
        // Any value of goOn other than "reset" puts the continue button on the right.
        tin::ui::Widget* right = goOn == kReset ? reset : more;
        tin::ui::Widget* left = right == reset ? more : reset;
        // Positions are swapped only when the layout has them the other way round: left at x 300
        // and right at x 100 trade places. A missing button leaves the layout as it is.
        if (left && right && left->getPositionX() > right->getPositionX()) {
            const tin::Vec2 place = left->getPosition();
            left->setPosition(right->getPosition());
            right->setPosition(place);
        }
    }
    AdsManager::getInstance()->showBanner();
    return true;
}

void YesNoDialog::TouchDown(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended) return;
    const std::string name = sender->getName();
    AudioHelper::getInstance()->playDefaultSound();
    AdsManager::getInstance()->hideBanner();
    if (name == "reset") {
        onResetButton();
    } else if (name == "continue") {
        onContinueButton();
    }
}
