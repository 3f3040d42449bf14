/*
 * Shared part of the touch modes: it counts fingers down and limits how far the zoomed picture can
 * drift. The count lives in the scene, so it survives a change of mode. Lifted and cancelled
 * touches take the same path, which ends the stroke once the count drops below one. The limits
 * compare the colouring layer with the box and white position recorded at construction or refit.
 */
#include "Scene/BaseMode.h"

#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "Widget/PaintSounds.h"
#include "engine/base/Touch.h"
#include "engine/scene/Layer.h"

namespace {

tin::Vec2 worldPositionOf(tin::Node* node) {
    if (!node) return tin::Vec2();
    tin::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

// Each initialiser reads members set before it, so the declaration order in the class matters.
BaseMode::BaseMode(TouchModeHost* scene)
    : m_scene(scene),
      m_colouringLayer(scene->getColouringLayer()),
      m_startBox(m_colouringLayer ? m_colouringLayer->getBoundingBox() : tin::Rect()),
      m_whiteLayer(m_colouringLayer ? m_colouringLayer->getChildByName(TouchModeHost::kWhiteLayerName)
                                    : nullptr),
      m_whiteOrigin(worldPositionOf(m_whiteLayer)) {
    scene->setFingerCount(0);
}

void BaseMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event*) {
    m_scene->setFingerCount(m_scene->getFingerCount() + static_cast<int>(touches.size()));
}

void BaseMode::onTouchesMoved(const std::vector<tin::Touch*>&, tin::Event*) {}

void BaseMode::onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event*) {
    fingersLifted(touches);
}

void BaseMode::onTouchesCancelled(const std::vector<tin::Touch*>& touches, tin::Event*) {
    fingersLifted(touches);
}

void BaseMode::fingersLifted(const std::vector<tin::Touch*>& touches) {
    int left = m_scene->getFingerCount() - static_cast<int>(touches.size());
    if (left < 1) {
        left = 0;
        m_scene->paintPrevious();
        PaintSounds::strokeEnded();
        m_scene->switchMode(ModeNone);
    }
    // Stored after the switch, so code run by switchMode still sees the count from before the
    // lift.
    m_scene->setFingerCount(left);
}

tin::Touch* BaseMode::strokeTouch(const std::vector<tin::Touch*>& touches) const {
    if (touches.empty()) return nullptr;
    TouchGesture& gesture = m_scene->getGesture();
    const int id = gesture.strokeFinger();
    for (tin::Touch* t : touches)
        if (t->getId() == id) return t;
    // The stroke's finger is not in this event: if the gesture still knows it, the event concerns
    // other fingers only.
    return gesture.finger(id) ? nullptr : touches.front();
}

void BaseMode::start() {}

void BaseMode::stop() {}

void BaseMode::checkBoundingBox() {
    if (!m_colouringLayer) return;
    const tin::Rect box = m_colouringLayer->getBoundingBox();
    tin::Vec2 offset;
    const tin::Vec2 white = worldPositionOf(m_whiteLayer);
    // Provisional: the box checks below overwrite this x offset, so covering the window wins.
    if (white.x > m_whiteOrigin.x) offset.x = m_whiteOrigin.x - white.x;
    if (box.getMinX() > m_startBox.getMinX()) {
        offset.x = m_startBox.getMinX() - box.getMinX();
    } else if (box.getMaxX() < m_startBox.getMaxX()) {
        offset.x = m_startBox.getMaxX() - box.getMaxX();
    }
    // With a start bottom of 0 and a bottom now at 150, the offset is 0 + 116 - 150 = -34.
    if (box.getMinY() > m_startBox.getMinY() + kVerticalMargin) {
        offset.y = m_startBox.getMinY() + kVerticalMargin - box.getMinY();
    } else if (box.getMaxY() < m_startBox.getMaxY() - kVerticalMargin) {
        offset.y = m_startBox.getMaxY() - kVerticalMargin - box.getMaxY();
    }
    m_colouringLayer->setPosition(m_colouringLayer->getPosition() + offset);
}

void BaseMode::refitted(const tin::Rect& startBox, const tin::Vec2& shift) {
    m_startBox = startBox;
    m_whiteOrigin += shift;
}
