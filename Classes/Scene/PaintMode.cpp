/*
 * Feeds a stroke's touches to the scene: moves paint segments, a lift places a stamp, and a second
 * finger may hand over to zoom. Stroke length and the time of the touch go through the scene's
 * gesture object, which the began and moved handlers both ask.
 */
#include "Scene/PaintMode.h"

#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "Widget/PaintSounds.h"
#include "engine/base/Log.h"
#include "engine/base/Touch.h"

void PaintMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesBegan(touches, event);
    if (m_scene->getFingerCount() < 2 || !m_scene->getGesture().strokeTurnsIntoZoom(TouchModeHost::now()))
        return;
    // With no stroke to take back, the mode stays as it is.
    if (!m_scene->cancelStroke()) return;
    TIN_LOG("enter to zoom: the stroke is taken back");
    m_scene->switchMode(ModeZoom);
}

void PaintMode::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event*) {
    const tin::Touch* touch = strokeTouch(touches);
    if (!touch) return;
    tin::Vec2 current = worldPosition(touch->getLocation());
    tin::Vec2 previous = worldPosition(touch->getPreviousLocation());
    m_scene->getGesture().strokeRan(current.distance(previous));
    // Asked after strokeRan, so this segment's length already counts.
    PaintSounds::strokeRan(!m_scene->getGesture().strokeTurnsIntoZoom(TouchModeHost::now()));
    m_scene->paint(current, previous);
}

void PaintMode::onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesEnded(touches, event);
    if (touches.empty()) return;
    tin::Vec2 lifted = worldPosition(touches.front()->getLocation());
    m_scene->paintStamp(lifted);
}

void PaintMode::stop() {
    m_scene->stopPaint();
}
