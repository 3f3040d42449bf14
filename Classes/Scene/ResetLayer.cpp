/*
 * Loads the dialog's layout, hooks one handler to its two buttons and hands the answer to the
 * callback given at creation, true for "yes". The first tap that ends on either button decides,
 * and the layer is off the tree before the callback runs.
 */
#include "Scene/ResetLayer.h"

#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"

ResetLayer* ResetLayer::create(Answer answer) {
    return tin::createAndInit<ResetLayer>(std::move(answer));
}

bool ResetLayer::init(Answer answer) {
    if (!Layer::init()) return false;
    setName(kName);
    m_answer = std::move(answer);
    m_root = addLayout(this, kLayout, LayoutFit::CentredDialog);
    if (!m_root) {
        TIN_LOGE("ResetLayer", "%s cannot be read: the picture is not reset", kLayout);
        return false;
    }
    auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); };
    quickButton("yes", m_root, handler);
    quickButton("no", m_root, handler);
    return true;
}

void ResetLayer::onButton(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended || !sender || m_answered) return;
    const std::string name = sender->getName();
    if (name != "yes" && name != "no") return;
    m_answered = true;
    AudioHelper::getInstance()->playDefaultSound();
    // The dialog goes first: the answer may open another one.
    tin::RefPtr<ResetLayer> self(this);
    // The parent may hold the last reference; self keeps the layer, and the m_answer called next,
    // alive until the callback has returned.
    removeFromParent();
    if (m_answer) m_answer(name == "yes");
}
