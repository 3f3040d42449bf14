/*
 * Turns two-finger movement into changes of the colouring layer's position, scale and anchor
 * point. Each move event is judged afresh: checkIsMoveMode() compares how far both fingers have
 * travelled since touching down, and the event goes to pan() or pinch(). Fingers beyond the second
 * are ignored.
 */
#include "Scene/ZoomMode.h"

#include <algorithm>

#include "Model/TNBrushManager.h"
#include "Scene/GameScene.h"
#include "engine/base/Touch.h"

void ZoomMode::start() {
    m_scene->getPaints().clear();
}

void ZoomMode::stop() {
    BrushManager::getInstance()->updateBrush();
}

void ZoomMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesBegan(touches, event);
}

void ZoomMode::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event*) {
    if (touches.size() < 2 || !m_colouringLayer) return;
    if (checkIsMoveMode(touches)) {
        pan(touches[0]);
    } else {
        pinch(touches);
    }
}

bool ZoomMode::checkIsMoveMode(const std::vector<tin::Touch*>& touches) const {
    const tin::Vec2 a = touches[0]->getLocation() - touches[0]->getStartLocation();
    const tin::Vec2 b = touches[1]->getLocation() - touches[1]->getStartLocation();
    // Two fingers both moved by (60, 0) differ by 0 and pan; (30, 0) and (-30, 0) differ by 60 and
    // pinch. A pinch therefore starts as a pan until the difference reaches 50.
    return a.distance(b) < kPanTolerance;
}

void ZoomMode::pan(const tin::Touch* touch) {
    // Only the first finger's step since its last event moves the layer.
    m_colouringLayer->setPosition(m_colouringLayer->getPosition() + touch->getLocation() -
                                  touch->getPreviousLocation());
    checkBoundingBox();
}

void ZoomMode::pinch(const std::vector<tin::Touch*>& touches) {
    // Must come before the scaling, which works around the anchor point.
    resetPictureAnchorPoint(touches);
    const float before = touches[0]->getPreviousLocation().distance(touches[1]->getPreviousLocation());
    const float now = touches[0]->getLocation().distance(touches[1]->getLocation());
    // Two fingers on one spot give no ratio; the scale stays.
    if (before <= 0.0f) return;
    const float ratio = now / before;
    // At scale 2.5, fingers going from 100 to 150 apart ask for 3.75 and get 3.
    m_colouringLayer->setScale(std::clamp(m_colouringLayer->getScale() * ratio, kMinScale, kMaxScale));
    // Only shrinking can pull the picture's edges inside the frame here.
    if (ratio < 1.0f) checkBoundingBox();
}

void ZoomMode::resetPictureAnchorPoint(const std::vector<tin::Touch*>& touches) {
    const tin::Vec2 middle = (touches[0]->getLocation() + touches[1]->getLocation()) * 0.5f;
    const tin::Vec2 local = m_colouringLayer->convertToNodeSpace(middle);
    const tin::Size size = m_colouringLayer->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const tin::Vec2 anchor(local.x / size.width, local.y / size.height);
    const tin::Vec2 old = m_colouringLayer->getAnchorPoint();
    const float scale = m_colouringLayer->getScale();
    // Moving the anchor alone would shift the picture, so the position makes up for it: with width
    // 1000, scale 2 and the anchor going from 0.5 to 0.6, x grows by 0.1 * 1000 * 2 = 200.
    m_colouringLayer->setPosition(
        m_colouringLayer->getPosition() +
        tin::Vec2((anchor.x - old.x) * size.width * scale, (anchor.y - old.y) * size.height * scale));
    m_colouringLayer->setAnchorPoint(anchor);
}
