/*
 * Converts the first touch of each event to world positions and hands them to m_scene, a
 * previous-to-current pair for a move and a single point for a lift.
 */
#include "Scene/PaintMode.h"

#include "Scene/GameScene.h"
#include "engine/base/Touch.h"

void PaintMode::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event*) {
    if (touches.empty()) return;
    tin::Vec2 current = worldPosition(touches.front()->getLocation());
    tin::Vec2 previous = worldPosition(touches.front()->getPreviousLocation());
    m_scene->paint(current, previous);
}

void PaintMode::onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    // The base handler runs before the empty check, so it sees every end event.
    BaseMode::onTouchesEnded(touches, event);
    if (touches.empty()) return;
    tin::Vec2 lifted = worldPosition(touches.front()->getLocation());
    m_scene->paintStamp(lifted);
}

void PaintMode::stop() {
    m_scene->stopPaint();
}
