/*
 * Leaves the idle state when a finger lands: one finger is recorded and handed on to ModeWait, any
 * other count goes straight to ModeZoom.
 */
#include "Scene/NoneMode.h"

#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "engine/base/Touch.h"

void NoneMode::start() {
    m_scene->stopPaint();
}

void NoneMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesBegan(touches, event);
    if (touches.empty()) return;
    if (m_scene->getFingerCount() == 1) {
        std::vector<TouchModeHost::Paint>& paints = m_scene->getPaints();
        // Points left from an earlier touch would otherwise join the new stroke.
        paints.clear();
        paints.push_back(TouchModeHost::Paint{worldPosition(touches.front()->getLocation()), tin::Vec2()});
        m_scene->getGesture().strokeBegan(touches.front()->getId(), TouchModeHost::now(), m_scene->isDirty());
        m_scene->switchMode(ModeWait);
    } else {
        m_scene->switchMode(ModeZoom);
    }
}
