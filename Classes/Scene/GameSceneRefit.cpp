// The colouring scene laid out again for a resized window.
#include <algorithm>

#include "Scene/GameScene.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

tin::Vec2 worldPlace(const tin::Node* node) {
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                     : tin::Vec2();
}

}  // namespace

void GameScene::refitWindow(const tin::Size& before, const tin::Size& after, const tin::Vec2& shift) {
    const tin::Vec2 saveWas = worldPlace(m_saveButton);
    for (tin::Node* child : std::vector<tin::Node*>(getChildren())) {
        if (child == m_colouringLayer || child == m_backdrop) continue;
        if (std::find(m_menuButtons.begin(), m_menuButtons.end(), child) != m_menuButtons.end()) continue;
        refitNode(child, before, after, shift);
    }
    // The menu drops from under the save control, in the window's corner.
    const tin::Vec2 saveMoved = worldPlace(m_saveButton) - saveWas;
    for (tin::ui::Button* button : m_menuButtons) button->setPosition(button->getPosition() + saveMoved);
    if (m_backdrop) {
        // As tall as the window, centred on it: only its x follows the centre.
        m_backdrop->setContentSize(tin::Size(m_backdrop->getContentSize().width, after.height));
        m_backdrop->setPositionX(m_backdrop->getPositionX() + shift.x);
    }
    if (m_colouringLayer) {
        // The picture moves with the design area at whatever zoom and pan it
        // has: its children move by the shift in the layer's own units, and
        // the layer is placed so that what was at a world point is now the
        // shift further on.
        const tin::Vec2 seenAt = m_colouringLayer->convertToWorldSpace(tin::Vec2());
        for (tin::Node* child : m_colouringLayer->getChildren())
            child->setPosition(child->getPosition() + shift);
        m_colouringLayer->setContentSize(after);
        const tin::Vec2 nowAt = m_colouringLayer->convertToWorldSpace(shift);
        m_colouringLayer->setPosition(m_colouringLayer->getPosition() + seenAt + shift - nowAt);
    }
    // The clouds' clip is laid out from the window's middle height inside
    // the controls' root, whose other children keep their distance from
    // the bottom.
    if (tin::Node* clip = m_decorationLayer ? m_decorationLayer->getParent() : nullptr)
        if (clip != this) clip->setPositionY(clip->getPositionY() + shift.y);
    m_winSize = after;
    tin::ui::Widget* border = m_uiRoot ? tin::ui::seekWidgetByName(m_uiRoot, "left_border") : nullptr;
    if (border) m_leftBorder = border->getParent()->convertToWorldSpace(border->getPosition());
    m_touch.refitted(tin::Rect(0, 0, after.width, after.height), shift);
}
