// Storing the progress soon after the child paints, not only when it
// leaves: where a page can be reloaded or closed at any moment (the
// browser), a save started as it unloads may never be kept, so a stroke
// painted since the last visit would be lost.
#include "Scene/GameScene.h"

namespace {

constexpr const char* kAutosaveKey = "GameScene::autosave";
float g_saveAfterChanges = 0.0f;

}  // namespace

void GameScene::setSaveAfterChanges(float seconds) {
    g_saveAfterChanges = seconds;
}

float GameScene::getSaveAfterChanges() {
    return g_saveAfterChanges;
}

// Armed once per wait: strokes that end while it waits are in the same save,
// so a child who never stops painting still has it stored every
// `g_saveAfterChanges` seconds between strokes.
void GameScene::saveSoon() {
    if (g_saveAfterChanges <= 0 || !m_dirty || m_leaving || m_autosaveArmed) return;
    m_autosaveArmed = true;
    scheduleOnce([this](float) { autosave(); }, g_saveAfterChanges, kAutosaveKey);
}

void GameScene::autosave() {
    m_autosaveArmed = false;
    // A finger still painting: the end of its stroke arms the next wait.
    if (m_leaving || !isIdle()) return;
    save();
}
