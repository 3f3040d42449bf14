// Touch samples become dots, segments and stamps with the brush in hand;
// the sparkle follows the finger, the rainbow pen changes colour while a
// stroke is live; snapshots and the progress files.
#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNPensColorManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTextureNode.h"

namespace {

const char* const kRainbowKey = "GameScene::updateColor";
const float kRainbowInterval = 0.2f;
// Flat-colour pictures compress well at a low level, and quickly.
const int kThumbnailCompression = 2;

bool isRainbowPen() {
    return BrushManager::getInstance()->getBrush().name == "rainbowpen";
}

bool stampInHand() {
    return BrushManager::getInstance()->getStamp(true) != nullptr;
}

}  // namespace

void GameScene::paint(tin::Vec2& current, tin::Vec2& previous) {
    if (stampInHand() || !m_scribble) return;
    m_scribble->paint(current, previous);
    placeSparkle(current);
}

void GameScene::paintStamp(tin::Vec2& position) {
    if (!stampInHand() || !m_scribble) return;
    m_scribble->paint(BrushManager::getInstance()->getStamp(false), position);
}

void GameScene::paintPrevious() {
    if (!m_scribble) {
        m_paints.clear();
        return;
    }
    if (!stampInHand()) {
        for (size_t i = 0; i < m_paints.size(); ++i) {
            if (i == 0) {
                m_scribble->paint(m_paints[i].current);
            } else {
                m_scribble->paint(m_paints[i].current, m_paints[i].previous);
            }
        }
        if (!m_paints.empty()) {
            m_dirty = true;
            if (m_particle) m_particle->resetSystem();
            placeSparkle(m_paints.back().current);
            if (isRainbowPen())
                schedule([this](float dt) { updateColor(dt); }, kRainbowInterval, kRainbowKey);
        }
    } else if (!m_paints.empty()) {
        m_dirty = true;
        tin::Vec2 at = m_paints.front().current;
        paintStamp(at);
    }
    m_paints.clear();
}

void GameScene::placeSparkle(const tin::Vec2& at) {
    if (m_particle) m_particle->setPosition(at);
}

void GameScene::stopPaint() {
    if (m_particle) m_particle->stopSystem();
    unschedule(kRainbowKey);
}

void GameScene::updateColor(float) {
    m_paintColor = PensColorManager::getColorManager()->getColor();
    if (m_scribble) m_scribble->useTarget(m_paintColor);
}

void GameScene::generateCurrentPaintingPicture() {
    if (!m_colouringLayer) return;
    const float dy = kReferenceHeight - m_frameHeight;
    const int width = static_cast<int>(m_winSize.width - m_leftBorder.x);
    const int height = static_cast<int>(m_winSize.height - dy);
    if (width <= 0 || height <= 0) {
        TIN_LOGE("GameScene", "no snapshot: the picture's area is %d x %d", width, height);
        return;
    }
    tin::RenderTexture* target = tin::RenderTexture::create(width, height);
    if (!target) {
        TIN_LOGE("GameScene", "no snapshot: no %d x %d render target", width, height);
        return;
    }
    const float scale = m_colouringLayer->getScale();
    const tin::Vec2 position = m_colouringLayer->getPosition();
    const tin::Vec2 anchor = m_colouringLayer->getAnchorPoint();
    m_colouringLayer->setScale(1.0f);
    m_colouringLayer->setPosition(tin::Vec2());
    m_colouringLayer->setAnchorPoint(tin::Vec2());

    tin::Renderer* renderer = tin::Renderer::getInstance();
    target->beginWithClear(1, 1, 1, 1);
    m_colouringLayer->setPosition(-m_leftBorder.x, -dy);
    m_colouringLayer->visit(renderer, tin::Mat4());
    m_colouringLayer->setPosition(tin::Vec2());
    target->end();
    renderer->render();

    if (m_paintingImage) m_paintingImage->release();
    m_paintingImage = target->newImage();

    m_colouringLayer->setScale(scale);
    m_colouringLayer->setPosition(position);
    m_colouringLayer->setAnchorPoint(anchor);
}

void GameScene::save() {
    if (!m_dirty || !m_scribble) return;
    generateCurrentPaintingPicture();
    PackManager* packs = PackManager::getInstance();
    if (m_paintingImage) {
        const std::string logo = packs->getPackHistoryLogoPath(m_packIndex, m_pictureIndex, true);
        tin::Image::SaveOptions options;
        options.withAlpha = false;
        options.pngCompressionLevel = kThumbnailCompression;
        const bool saved = m_paintingImage->saveToFile(logo, options);
        TIN_LOGI("ZK:", "%s %s", saved ? "saved" : "could not save", logo.c_str());
    }
    const std::string progress = packs->getPackHistoryPicturePath(m_packIndex, m_pictureIndex, false);
    const bool saved = m_scribble->getCanvas()->saveToFile(progress, tin::RenderTexture::Format::PNG, true);
    TIN_LOGI("ZK:", "%s %s", saved ? "saved" : "could not save", progress.c_str());
    tin::Renderer::getInstance()->render();
}
