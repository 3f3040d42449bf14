// Snapshots of the picture's area and the progress files: the canvas as a
// PNG and the page browser's thumbnail.
#include <thread>

#include "Model/PictureProgress.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Scene/PageCard.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngWriter.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

namespace {

// zlib's fastest level: on flat colours barely larger than the default
// level, and several times faster.
constexpr int kProgressCompression = 1;
constexpr const char* kThumbnailKey = "GameScene::prepareThumbnail";

// `point` of `node`'s space in the space of `root`'s parent, which is the
// space of a target `root` is drawn into (drawIntoTarget visits the root
// with no transform above it).
tin::Vec2 inTargetOf(const tin::Node* root, const tin::Node* node, const tin::Vec2& point) {
    const tin::Vec2 world = node->convertToWorldSpace(point);
    return root->getParent() ? root->getParent()->convertToNodeSpace(world) : world;
}

// Where the canvas's texels lie under the pixels of a target the colouring
// layer is drawn into: the inverse of the canvas sprite's transform there.
PageThumbnail::Placement canvasPlacement(const tin::Node* layer, const tin::RenderTextureNode* canvas) {
    const tin::Sprite* sprite = canvas->getSprite();
    const tin::Vec2 o = inTargetOf(layer, sprite, tin::Vec2(0, 0));
    const tin::Vec2 ex = inTargetOf(layer, sprite, tin::Vec2(1, 0)) - o;
    const tin::Vec2 ey = inTargetOf(layer, sprite, tin::Vec2(0, 1)) - o;
    const float det = ex.x * ey.y - ey.x * ex.y;
    if (det == 0) return {};
    const tin::Size size = sprite->getContentSize();
    const float kx = size.width > 0 ? canvas->getRenderTexture()->getPixelsWide() / size.width : 1.0f;
    const float ky = size.height > 0 ? canvas->getRenderTexture()->getPixelsHigh() / size.height : 1.0f;
    // Sprite space from target space: the inverse of [ex ey] applied to (t - o).
    auto toTexels = [&](const tin::Vec2& t) {
        return tin::Vec2((t.x * ey.y - t.y * ey.x) / det * kx, (ex.x * t.y - ex.y * t.x) / det * ky);
    };
    PageThumbnail::Placement placement;
    placement.origin = toTexels(tin::Vec2(0.5f, 0.5f) - o);
    placement.right = toTexels(tin::Vec2(1, 0));
    placement.up = toTexels(tin::Vec2(0, 1));
    return placement;
}

}  // namespace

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

tin::Size GameScene::pictureArea() const {
    const float dy = kReferenceHeight - m_frameHeight;
    return tin::Size(m_winSize.width - m_leftBorder.x, m_winSize.height - dy);
}

tin::RenderTexture* GameScene::newSnapshotTarget(float scale) const {
    const tin::Size area = pictureArea();
    const int width = static_cast<int>(area.width * scale + 0.5f);
    const int height = static_cast<int>(area.height * scale + 0.5f);
    if (width <= 0 || height <= 0) {
        TIN_LOGE("GameScene", "no snapshot: the picture's area is %d x %d", width, height);
        return nullptr;
    }
    tin::RenderTexture* target = tin::RenderTexture::create(width, height);
    if (!target) TIN_LOGE("GameScene", "no snapshot: no %d x %d render target", width, height);
    return target;
}

// The colouring layer drawn into `target` as the child sees it at zoom 1,
// the picture's area at the target's origin, whatever the zoom and pan.
void GameScene::drawPictureArea(tin::RenderTexture* target, float scale, const tin::Color4F& clear,
                                PageThumbnail::Placement* placement) {
    const float zoom = m_colouringLayer->getScale();
    const tin::Vec2 position = m_colouringLayer->getPosition();
    const tin::Vec2 anchor = m_colouringLayer->getAnchorPoint();
    m_colouringLayer->setScale(scale);
    m_colouringLayer->setAnchorPoint(tin::Vec2());
    m_colouringLayer->setPosition(tin::Vec2(-m_leftBorder.x, -(kReferenceHeight - m_frameHeight)) * scale);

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
    if (placement && m_scribble) *placement = canvasPlacement(m_colouringLayer, m_scribble->getCanvas());
    tin::drawIntoTarget(target, m_colouringLayer, clear);
    for (tin::Texture2D* texture : filtered) texture->setFilter(tin::Texture2D::Filter::Linear);
    if (paper) paper->setVisible(paperShown);

    m_colouringLayer->setScale(zoom);
    m_colouringLayer->setPosition(position);
    m_colouringLayer->setAnchorPoint(anchor);
}

// The picture's area drawn at `scale` into an image the caller owns (null
// with a logged reason).
tin::Image* GameScene::drawSnapshot(float scale) {
    if (!m_colouringLayer) return nullptr;
    tin::RefPtr<tin::RenderTexture> target(newSnapshotTarget(scale));
    if (!target) return nullptr;
    drawPictureArea(target.get(), scale, tin::Color4F(1, 1, 1, 1), nullptr);
    return target->newImage();
}

// The thumbnail is shown at the size the page browser's card shows it: the
// cover (all but the paper and the canvas) is drawn once, in the frame after
// the page has loaded, so that no save draws.
void GameScene::prepareThumbnail() {
    if (m_thumbnail.isReady() || !m_colouringLayer || !m_scribble) return;
    const float scale = pagecard::scaleFor(pictureArea());
    tin::RefPtr<tin::RenderTexture> target(newSnapshotTarget(scale));
    if (!target) return;
    // Neither the painting nor the paper the canvas carries under it.
    tin::RenderTextureNode* canvas = m_scribble->getCanvas();
    const bool canvasShown = canvas->isVisible();
    const tin::Color4B paper = m_scribble->getPaper();
    canvas->setVisible(false);
    m_scribble->setPaper(tin::Color4B(0, 0, 0, 0));
    PageThumbnail::Placement placement;
    drawPictureArea(target.get(), scale, tin::Color4F(0, 0, 0, 0), &placement);
    m_scribble->setPaper(paper);
    canvas->setVisible(canvasShown);
    tin::PixelRows cover;
    if (!target->readRows(&cover)) {
        TIN_LOGE("GameScene", "the thumbnail's cover cannot be read back: the next save tries again");
        return;
    }
    m_thumbnail.setCover(std::move(cover), placement);
}

void GameScene::prepareThumbnailSoon() {
    scheduleOnce([this](float) { prepareThumbnail(); }, 0.0f, kThumbnailKey);
}

// The canvas is read back once, as GL holds it; the progress PNG (in
// stripes on several threads) and the thumbnail (composed from the same
// pixels) are encoded by helper threads, and the two go to disk with the
// undo history as one unit (PictureProgress), before save returns.
void GameScene::save() {
    if (!m_dirty || !m_scribble) return;
    const PictureProgress files(m_packIndex, m_pictureIndex);

    prepareThumbnail();   // when a save comes before the frame that prepares it
    m_steps.closeStep();  // the history's copy is then the canvas the progress holds
    tin::PixelRows canvas;
    if (!m_scribble->getCanvas()->getRenderTexture()->readRows(&canvas)) {
        // The picture stays dirty: the next save tries again, and until then
        // the files of the last good save stay as they are.
        TIN_LOGE("ZK:", "could not read the canvas back: %s and its thumbnail are kept as they were",
                 files.picturePath().c_str());
        return;
    }
    m_keeper.keepEarlierProgress(&canvas);
    PictureProgress::Contents contents;
    std::thread thumbnailWriter([&] {
        if (!m_thumbnail.isReady()) return;
        const std::vector<unsigned char> rgba = m_thumbnail.compose(canvas);
        tin::PngWriteOptions options;
        options.withAlpha = false;
        options.compressionLevel = kProgressCompression;
        std::string error;
        if (!tin::encodePngRows(tin::PixelRowsView{rgba.data(), m_thumbnail.getWidth(),
                                                   m_thumbnail.getHeight(), false, false},
                                options, &contents.logo, &error))
            TIN_LOGE("ZK:", "the thumbnail cannot be encoded: %s", error.c_str());
    });
    tin::PngWriteOptions options;
    options.compressionLevel = kProgressCompression;
    std::string error;
    const bool encoded = tin::encodePngRows(canvas.view(), options, &contents.picture, &error);
    // With an earlier picture laid under the painting, the file holds pixels
    // the canvas (and its history) never had: no history goes with it.
    if (!keepsProgressUnderCanvas()) contents.undo = m_steps.history().saveSteps();
    thumbnailWriter.join();
    if (!encoded) {
        TIN_LOGE("ZK:", "could not save %s: %s", files.picturePath().c_str(), error.c_str());
        return;
    }
    // Without a thumbnail of this canvas the old one goes too: the page
    // browser then shows the line art, never another save's colouring.
    if (contents.logo.empty())
        TIN_LOGW("ZK:", "no thumbnail for %s: the page shows the line art", files.picturePath().c_str());
    bool saved = files.write(contents);
    if (!saved && !contents.undo.empty()) {
        // The picture comes first: on a full disk it may fit without its history.
        TIN_LOGW("ZK:", "saving %s again without its undo history", files.picturePath().c_str());
        contents.undo.clear();
        saved = files.write(contents);
    }
    const char* result = saved ? "saved" : "could not save";
    if (!contents.logo.empty()) TIN_LOGI("ZK:", "%s %s", result, files.logoPath().c_str());
    TIN_LOGI("ZK:", "%s %s", result, files.picturePath().c_str());
}
