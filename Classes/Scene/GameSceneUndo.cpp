// Undo and redo of the painting, the reset that asks first, and the fill
// pen's tap. The canvas history is started once loading is done (the saved
// progress is then in the canvas) and gets one step at the end of every
// gesture that painted, of every fill and of every reset.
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
    auto callback = [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); };
    m_undoButton = quickButton("undo", m_uiRoot, callback);
    m_redoButton = quickButton("redo", m_uiRoot, callback);
}

void GameScene::startHistory() {
    if (!m_scribble) return;
    m_scribble->takeDirtyArea();  // the saved progress is where the history starts
    noticeLostCanvas();           // unless a lost context took it first
    if (!m_history.start(m_scribble->getCanvas())) return;
    restoreHistory();
    if (m_opensBlank) wipeCanvas();  // not dirty: the saved files stay until the child paints
}

bool GameScene::isIdle() const {
    return m_touch.isIdle();
}

void GameScene::closeStep() {
    if (!m_scribble) return;
    const PixelRect area = m_scribble->takeDirtyArea();
    if (!area.isEmpty()) m_history.record(area);
}

bool GameScene::undo() {
    if (!isIdle()) return false;
    closeStep();
    if (!m_history.undo()) return false;
    m_dirty = true;
    saveSoon();
    return true;
}

bool GameScene::redo() {
    if (!isIdle()) return false;
    closeStep();
    if (!m_history.redo()) return false;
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
    wipeCanvas();
    m_dirty = true;
    saveSoon();
}

// Back to the white paper a fresh canvas starts with: the progress picture
// then stays opaque, so drawn back over the paper at the next opening it
// gives the very pixels it was saved from, which the kept history needs.
void GameScene::wipeCanvas() {
    closeStep();
    m_scribble->resetCanvas();
    m_scribble->getCanvas()->clear(1, 1, 1, 1);
    closeStep();
}

bool GameScene::cancelStroke() {
    if (fillInHand()) return false;
    getPaints().clear();
    getGesture().strokeCancelled();
    PaintSounds::strokeTakenBack();
    if (!m_scribble) return true;
    const PixelRect area = m_scribble->takeDirtyArea();
    if (area.isEmpty() || m_history.discard(area)) {
        m_dirty = getGesture().pictureWasDirty();
        return true;
    }
    // The canvas could not be put back: what was painted stays, as a step.
    TIN_LOGE("GameScene", "the stroke cannot be taken back: it stays");
    m_history.record(area);
    return true;
}

bool GameScene::fillInHand() const {
    return BrushManager::getInstance()->getBrush().kind == BrushManager::Kind::FillBucket;
}

void GameScene::paintFill(const tin::Vec2& at) {
    if (!m_scribble) return;
    closeStep();  // the history's copy is the canvas: the fill may be worked out on it
    if (!m_scribble->fillRegion(at, &m_history)) return;
    m_dirty = true;
    PaintSounds::filled();
    if (m_particle) m_particle->resetSystem();
    placeSparkle(at);
}
