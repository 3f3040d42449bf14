// Touch samples become dots, segments and stamps with the brush in hand;
// the sparkle follows the finger, the rainbow pen changes colour while a
// stroke is live.
#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNPensColorManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Widget/PaintSounds.h"
#include "engine/scene/ParticleSystem.h"

namespace {

const char* const kRainbowKey = "GameScene::updateColor";
const float kRainbowInterval = 0.2f;

bool isRainbowPen() {
    return BrushManager::getInstance()->getBrush().kind == BrushManager::Kind::RainbowPen;
}

bool stampInHand() {
    return BrushManager::getInstance()->getStamp(true) != nullptr;
}

}  // namespace

// Handles the moves of a line stroke only. Stamps and fills act once, from paintPrevious, so
// dragging on with them adds nothing.
void GameScene::paint(tin::Vec2& current, tin::Vec2& previous) {
    if (stampInHand() || fillInHand() || !m_scribble) return;
    m_scribble->paint(current, previous);
    placeSparkle(current);
}

void GameScene::paintStamp(tin::Vec2& position) {
    if (!stampInHand() || !m_scribble) return;
    m_scribble->paint(BrushManager::getInstance()->getStamp(false), position);
}

// Paints the samples collected so far and leaves the list empty on every path, so none is painted
// twice. A fill or a stamp uses just the first sample. A line makes the first a dot and joins the
// rest: three samples give one dot and two segments.
void GameScene::paintPrevious() {
    std::vector<Paint>& paints = getPaints();
    if (!m_scribble) {
        paints.clear();
        return;
    }
    if (fillInHand()) {
        if (!paints.empty()) paintFill(paints.front().current);
    } else if (!stampInHand()) {
        for (size_t i = 0; i < paints.size(); ++i) {
            if (i == 0) {
                m_scribble->paint(paints[i].current);
            } else {
                m_scribble->paint(paints[i].current, paints[i].previous);
            }
        }
        if (!paints.empty()) {
            // save() and saveSoon() return at once while this is unset, so a stroke has to set it
            // to be stored.
            m_dirty = true;
            PaintSounds::strokeBegan(!getGesture().strokeTurnsIntoZoom(now()));
            if (m_particle) m_particle->resetSystem();
            placeSparkle(paints.back().current);
            if (isRainbowPen())
                schedule([this](float dt) { updateColor(dt); }, kRainbowInterval, kRainbowKey);
        }
    } else if (!paints.empty()) {
        m_dirty = true;
        // A copy, since paintStamp takes a non-const reference.
        tin::Vec2 at = paints.front().current;
        paintStamp(at);
        PaintSounds::strokeBegan(!getGesture().strokeTurnsIntoZoom(now()));
    }
    paints.clear();
}

void GameScene::placeSparkle(const tin::Vec2& at) {
    if (m_particle) m_particle->setPosition(at);
}

// Ends the colour timer whichever pen is in hand, so it cannot outlast the stroke that started it.
void GameScene::stopPaint() {
    if (m_particle) m_particle->stopSystem();
    unschedule(kRainbowKey);
}

void GameScene::updateColor(float) {
    m_paintColor = PensColorManager::getColorManager()->getColor();
    if (m_scribble) m_scribble->useTarget(m_paintColor);
}
