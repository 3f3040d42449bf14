#include "Scene/ZoomMode.h"

#include <algorithm>

#include "Model/TNBrushManager.h"
#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "engine/base/Touch.h"

void ZoomMode::start() {
    m_scene->getPaints().clear();
    formPair();
}

void ZoomMode::stop() {
    m_pair[0] = m_pair[1] = nullptr;
    BrushManager::getInstance()->updateBrush();
}

void ZoomMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesBegan(touches, event);
    formPair();
}

// The pair's travel is measured from the touch-down points, or from where
// the fingers were when a stroke was taken back for this zoom (the first
// finger had been painting until then).
void ZoomMode::formPair() {
    const TouchGesture& gesture = m_scene->getGesture();
    const std::vector<tin::Touch*>& fingers = gesture.fingers();
    if (fingers.size() < 2) {
        m_pair[0] = m_pair[1] = nullptr;
        return;
    }
    if (m_pair[0] == fingers[0] && m_pair[1] == fingers[1]) return;
    for (int i = 0; i < 2; ++i) {
        m_pair[i] = fingers[i];
        m_last[i] = fingers[i]->getLocation();
        m_origin[i] = gesture.wasStrokeCancelled() ? m_last[i] : fingers[i]->getStartLocation();
    }
}

void ZoomMode::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event*) {
    if (!m_colouringLayer) return;
    // A finger of the pair that lifted leaves the scene's list: take the
    // next two, from where they are.
    formPair();
    if (!holdsPair()) return;
    const bool ours = std::any_of(touches.begin(), touches.end(),
                                  [this](const tin::Touch* t) { return t == m_pair[0] || t == m_pair[1]; });
    if (!ours) return;
    Pair pair;
    pair.both = std::count_if(touches.begin(), touches.end(),
                              [this](const tin::Touch* t) { return t == m_pair[0] || t == m_pair[1]; }) == 2;
    for (int i = 0; i < 2; ++i) {
        pair.now[i] = m_pair[i]->getLocation();
        pair.before[i] = m_last[i];
        pair.origin[i] = m_origin[i];
        m_last[i] = pair.now[i];
    }
    const tin::Vec2 a = pair.now[0] - pair.origin[0];
    const tin::Vec2 b = pair.now[1] - pair.origin[1];
    if (a.distance(b) < kPanTolerance) {
        pan(pair);
    } else {
        pinch(pair);
    }
}

bool ZoomMode::checkIsMoveMode(const std::vector<tin::Touch*>& touches) const {
    const tin::Vec2 a = touches[0]->getLocation() - touches[0]->getStartLocation();
    const tin::Vec2 b = touches[1]->getLocation() - touches[1]->getStartLocation();
    // Two fingers both moved by (60, 0) differ by 0 and pan; (30, 0) and (-30, 0) differ by 60 and
    // pinch. A pinch therefore starts as a pan until the difference reaches 50.
    return a.distance(b) < kPanTolerance;
}

void ZoomMode::pan(const Pair& pair) {
    m_colouringLayer->setPosition(m_colouringLayer->getPosition() + pair.now[0] - pair.before[0]);
    checkBoundingBox();
}

// Both fingers in the event: scaled about their midpoint. One finger's
// motion alone: the picture point under the pair's old midpoint goes to the
// new one, scaled about it, so that a pinch reported finger by finger ends
// where the same pinch reported in joined events does (the steps compose
// into the whole gesture's).
void ZoomMode::pinch(const Pair& pair) {
    const tin::Vec2 middle = (pair.now[0] + pair.now[1]) * 0.5f;
    const tin::Vec2 middleBefore = (pair.before[0] + pair.before[1]) * 0.5f;
    placeAnchorAt(pair.both ? middle : middleBefore);
    const float before = pair.before[0].distance(pair.before[1]);
    const float now = pair.now[0].distance(pair.now[1]);
    // Two fingers on one spot give no ratio; the scale stays.
    if (before <= 0.0f) return;
    const float ratio = now / before;
    m_colouringLayer->setScale(std::clamp(m_colouringLayer->getScale() * ratio, kMinScale, kMaxScale));
    if (!pair.both) m_colouringLayer->setPosition(m_colouringLayer->getPosition() + middle - middleBefore);
    if (ratio < 1.0f) checkBoundingBox();
}

void ZoomMode::resetPictureAnchorPoint(const std::vector<tin::Touch*>& touches) {
    placeAnchorAt((touches[0]->getLocation() + touches[1]->getLocation()) * 0.5f);
}

void ZoomMode::placeAnchorAt(const tin::Vec2& middle) {
    const tin::Vec2 local = m_colouringLayer->convertToNodeSpace(middle);
    const tin::Size size = m_colouringLayer->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const tin::Vec2 anchor(local.x / size.width, local.y / size.height);
    const tin::Vec2 old = m_colouringLayer->getAnchorPoint();
    const float scale = m_colouringLayer->getScale();
    m_colouringLayer->setPosition(
        m_colouringLayer->getPosition() +
        tin::Vec2((anchor.x - old.x) * size.width * scale, (anchor.y - old.y) * size.height * scale));
    m_colouringLayer->setAnchorPoint(anchor);
}
