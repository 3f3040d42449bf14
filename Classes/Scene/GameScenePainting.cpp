// Touch samples become dots, segments and stamps with the brush in hand;
// the sparkle follows the finger, the rainbow pen changes colour while a
// stroke is live; snapshots and the progress files.
#include <thread>

#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNPensColorManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Scene/PageCard.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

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
    if (stampInHand() || fillInHand() || !m_scribble) return;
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
    if (fillInHand()) {
        if (!m_paints.empty()) paintFill(m_paints.front().current);
    } else if (!stampInHand()) {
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

std::vector<tin::Texture2D*> GameScene::pictureTextures() const {
    std::vector<tin::Texture2D*> textures;
    if (tin::Texture2D* painting = m_scribble ? m_scribble->getCanvas()->getTexture() : nullptr)
        textures.push_back(painting);
    auto* lineFrame = m_scribble ? dynamic_cast<tin::Sprite*>(m_scribble->getLineFrame()) : nullptr;
    if (lineFrame && lineFrame->getTexture()) textures.push_back(lineFrame->getTexture());
    return textures;
}

void GameScene::generateCurrentPaintingPicture() {
    // A snapshot that cannot be drawn leaves none, never the one before it.
    if (m_paintingImage) m_paintingImage->release();
    m_paintingImage = drawSnapshot(1.0f);
}

// The picture's area as the child sees it, whatever the zoom and pan, drawn
// at `scale` into an image the caller owns (null with a logged reason).
tin::Image* GameScene::drawSnapshot(float scale) {
    if (!m_colouringLayer) return nullptr;
    const float dy = kReferenceHeight - m_frameHeight;
    const tin::Size area(m_winSize.width - m_leftBorder.x, m_winSize.height - dy);
    const int width = static_cast<int>(area.width * scale + 0.5f);
    const int height = static_cast<int>(area.height * scale + 0.5f);
    if (width <= 0 || height <= 0) {
        TIN_LOGE("GameScene", "no snapshot: the picture's area is %d x %d", width, height);
        return nullptr;
    }
    tin::RenderTexture* target = tin::RenderTexture::create(width, height);
    if (!target) {
        TIN_LOGE("GameScene", "no snapshot: no %d x %d render target", width, height);
        return nullptr;
    }
    const float zoom = m_colouringLayer->getScale();
    const tin::Vec2 position = m_colouringLayer->getPosition();
    const tin::Vec2 anchor = m_colouringLayer->getAnchorPoint();
    m_colouringLayer->setScale(scale);
    m_colouringLayer->setAnchorPoint(tin::Vec2());

    // The white paper behind the canvas is the colour the target is cleared
    // to: drawing it would change no pixel, only cost a full-size fill.
    tin::Node* paper = m_colouringLayer->getChildByName(kWhiteLayerName);
    const bool paperShown = paper && paper->isVisible();
    if (paper) paper->setVisible(false);
    // At scale 1 the canvas and the line art lie texel on pixel: sampling the
    // nearest texel gives the same picture as filtering, for less work.
    std::vector<tin::Texture2D*> filtered;
    if (scale == 1.0f) filtered = pictureTextures();
    for (tin::Texture2D* texture : filtered) texture->setFilter(tin::Texture2D::Filter::Nearest);
    m_colouringLayer->setPosition(tin::Vec2(-m_leftBorder.x, -dy) * scale);
    tin::drawIntoTarget(target, m_colouringLayer, tin::Color4F(1, 1, 1, 1));
    for (tin::Texture2D* texture : filtered) texture->setFilter(tin::Texture2D::Filter::Linear);
    if (paper) paper->setVisible(paperShown);
    tin::Image* image = target->newImage();

    m_colouringLayer->setScale(zoom);
    m_colouringLayer->setPosition(position);
    m_colouringLayer->setAnchorPoint(anchor);
    return image;
}

// The progress picture is read back first and written by a helper thread
// while the snapshot is drawn and the thumbnail written here: the two PNG
// encodings are most of the time a save takes. Both files are on disk
// before save returns.
void GameScene::save() {
    if (!m_dirty || !m_scribble) return;
    PackManager* packs = PackManager::getInstance();
    const std::string progress =
        tin::RenderTexture::pathForSave(packs->getPackHistoryPicturePath(m_packIndex, m_pictureIndex, false));
    const std::string logo = packs->getPackHistoryLogoPath(m_packIndex, m_pictureIndex, true);

    tin::RefPtr<tin::Image> canvas(m_scribble->getCanvas()->newImage());
    if (!canvas) {
        // The picture stays dirty: the next save tries again, and until then
        // the files of the last good save stay as they are.
        TIN_LOGE("ZK:", "could not read the canvas back: %s and its thumbnail are kept as they were",
                 progress.c_str());
        return;
    }
    canvas->release();  // newImage hands over a reference of its own
    bool progressSaved = false;
    std::thread writer([&] { progressSaved = canvas->saveToFile(progress, true); });

    // The thumbnail is drawn at the size the page browser's card shows it:
    // a full-size snapshot would cost a full-size drawing, read-back and PNG.
    const float dy = kReferenceHeight - m_frameHeight;
    const float scale =
        pagecard::scaleFor(tin::Size(m_winSize.width - m_leftBorder.x, m_winSize.height - dy));
    tin::RefPtr<tin::Image> thumbnail(drawSnapshot(scale));
    bool logoSaved = false;
    if (thumbnail) {
        thumbnail->release();  // drawSnapshot hands over a reference of its own
        tin::Image::SaveOptions options;
        options.withAlpha = false;
        options.pngCompressionLevel = kThumbnailCompression;
        logoSaved = thumbnail->saveToFile(logo, options);
    }
    writer.join();
    TIN_LOGI("ZK:", "%s %s", logoSaved ? "saved" : "could not save", logo.c_str());
    TIN_LOGI("ZK:", "%s %s", progressSaved ? "saved" : "could not save", progress.c_str());
    tin::Renderer::getInstance()->render();
}
