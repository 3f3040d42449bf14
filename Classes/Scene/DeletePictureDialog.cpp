/*
 * Turns the yes/no dialog into the deletion question by swapping its pictures, and holds the
 * caller's callback until yes is tapped; no and the back key share one path, which drops the
 * dialog without running it.
 */
#include "Scene/DeletePictureDialog.h"

#include <utility>

#include "Widget/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

DeletePictureDialog* DeletePictureDialog::create(std::function<void()> onYes) {
    return tin::createAndInit<DeletePictureDialog>(std::move(onYes));
}

bool DeletePictureDialog::init(std::function<void()> onYes) {
    if (!initDialog(kName, kReset)) return false;
    m_onYes = std::move(onYes);
    if (auto* yes = tin::ui::seekWidget<tin::ui::Button>(this, "reset"))
        yes->loadTextureNormal("popup/yes.png");
    if (auto* no = tin::ui::seekWidget<tin::ui::Button>(this, "continue"))
        no->loadTextureNormal("popup/no.png");
    if (auto* text = tin::ui::seekWidget<tin::ui::ImageView>(this, "text")) text->loadTexture(kQuestion);
    listenForBackKey(this, [this] { onContinueButton(); });
    return true;
}

void DeletePictureDialog::onResetButton() {
    // The callback is moved out and keep holds the dialog, so neither dies with the removal while
    // this handler runs.
    std::function<void()> yes = std::move(m_onYes);
    m_onYes = nullptr;
    tin::RefPtr<DeletePictureDialog> keep(this);
    removeFromParentAndCleanup(true);
    if (yes) yes();
}

void DeletePictureDialog::onContinueButton() {
    removeFromParentAndCleanup(true);
}
