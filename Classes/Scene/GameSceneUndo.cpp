// Undo and redo of the painting, the reset that asks first, and the fill
// pen's tap: when they may act (no finger on the picture) and the dirty
// mark; the steps themselves are UndoSteps'.
#include "Model/PictureProgress.h"
#include "Model/TNBrushManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Scene/ResetLayer.h"
#include "Widget/PaintSounds.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/ui/Button.h"

void GameScene::loadUndoControls() {
    m_steps.loadControls(m_uiRoot,
                         [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); });
}

void GameScene::startHistory() {
    if (!m_scribble) return;
    m_scribble->takeDirtyArea();  // the saved progress is where the history starts
    m_keeper.noticeLostCanvas();  // unless a lost context took it first
    m_steps.start(PictureProgress(m_packIndex, m_pictureIndex));
}

bool GameScene::isIdle() const {
    return m_touch.isIdle();
}

bool GameScene::undo() {
    if (!isIdle() || !m_steps.undo()) return false;
    m_dirty = true;
    saveSoon();
    return true;
}

bool GameScene::redo() {
    if (!isIdle() || !m_steps.redo()) return false;
    m_dirty = true;
    saveSoon();
    return true;
}

void GameScene::askToReset() {
    if (getChildByName(ResetLayer::kName)) return;
    ResetLayer* dialog = ResetLayer::create([this](bool reset) {
        if (reset) resetPicture();
    });
    if (dialog) addChild(dialog, 10);
}

void GameScene::resetPicture() {
    if (!m_scribble) return;
    m_steps.wipe();
    m_dirty = true;
    saveSoon();
}

bool GameScene::cancelStroke() {
    if (fillInHand()) return false;
    getPaints().clear();
    getGesture().strokeCancelled();
    PaintSounds::strokeTakenBack();
    if (!m_scribble) return true;
    if (m_steps.takeBack()) m_dirty = getGesture().pictureWasDirty();
    return true;
}

bool GameScene::fillInHand() const {
    return BrushManager::getInstance()->getBrush().kind == BrushManager::Kind::FillBucket;
}

void GameScene::paintFill(const tin::Vec2& at) {
    if (!m_scribble) return;
    m_steps.closeStep();  // the history's copy is the canvas: the fill may be worked out on it
    if (!m_scribble->fillRegion(at, &m_steps.history())) return;
    m_dirty = true;
    PaintSounds::filled();
    if (m_particle) m_particle->resetSystem();
    placeSparkle(at);
}
