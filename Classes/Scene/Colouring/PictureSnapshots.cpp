#include "Scene/Colouring/PictureSnapshots.h"

#include <vector>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/PageCard.h"
#include "Scene/TouchModeHost.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

namespace {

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

// The canvas's texture and the line art's: sampled nearest at scale 1.
std::vector<tin::Texture2D*> pictureTextures(const ScribbleLineFrameNode* canvas) {
    std::vector<tin::Texture2D*> textures;
    if (tin::Texture2D* painting = canvas ? canvas->getCanvas()->getTexture() : nullptr)
        textures.push_back(painting);
    auto* lineFrame = canvas ? dynamic_cast<tin::Sprite*>(canvas->getLineFrame()) : nullptr;
    if (lineFrame && lineFrame->getTexture()) textures.push_back(lineFrame->getTexture());
    return textures;
}

tin::Size pictureArea(const PictureSnapshots::Frame& frame) {
    return tin::Size(frame.winSize.width - frame.leftBorder.x, frame.winSize.height - frame.bottom);
}

}  // namespace

PictureSnapshots::~PictureSnapshots() {
    if (m_image) m_image->release();
}

void PictureSnapshots::generate(const Frame& frame) {
    // A snapshot that cannot be drawn leaves none, never the one before it.
    if (m_image) m_image->release();
    m_image = draw(frame, 1.0f);
}

tin::RenderTexture* PictureSnapshots::newTarget(const Frame& frame, float scale) const {
    const tin::Size area = pictureArea(frame);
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
void PictureSnapshots::drawArea(const Frame& frame, tin::RenderTexture* target, float scale,
                                const tin::Color4F& clear, PageThumbnail::Placement* placement) {
    tin::Layer* layer = frame.layer;
    const float zoom = layer->getScale();
    const tin::Vec2 position = layer->getPosition();
    const tin::Vec2 anchor = layer->getAnchorPoint();
    layer->setScale(scale);
    layer->setAnchorPoint(tin::Vec2());
    layer->setPosition(tin::Vec2(-frame.leftBorder.x, -frame.bottom) * scale);

    // The white paper behind the canvas is the colour the target is cleared
    // to: drawing it would change no pixel, only cost a full-size fill.
    tin::Node* paper = layer->getChildByName(TouchModeHost::kWhiteLayerName);
    const bool paperShown = paper && paper->isVisible();
    if (paper) paper->setVisible(false);
    // At scale 1 the canvas and the line art lie texel on pixel: sampling the
    // nearest texel gives the same picture as filtering, for less work.
    std::vector<tin::Texture2D*> filtered;
    if (scale == 1.0f) filtered = pictureTextures(frame.canvas);
    for (tin::Texture2D* texture : filtered) texture->setFilter(tin::Texture2D::Filter::Nearest);
    if (placement && frame.canvas) *placement = canvasPlacement(layer, frame.canvas->getCanvas());
    tin::drawIntoTarget(target, layer, clear);
    for (tin::Texture2D* texture : filtered) texture->setFilter(tin::Texture2D::Filter::Linear);
    if (paper) paper->setVisible(paperShown);

    layer->setScale(zoom);
    layer->setPosition(position);
    layer->setAnchorPoint(anchor);
}

tin::Image* PictureSnapshots::draw(const Frame& frame, float scale) {
    if (!frame.layer) return nullptr;
    tin::RefPtr<tin::RenderTexture> target(newTarget(frame, scale));
    if (!target) return nullptr;
    drawArea(frame, target.get(), scale, tin::Color4F(1, 1, 1, 1), nullptr);
    return target->newImage();
}

// The thumbnail is shown at the size the page browser's card shows it: the
// cover (all but the paper and the canvas) is drawn once, in the frame after
// the page has loaded, so that no save draws.
void PictureSnapshots::prepareThumbnail(const Frame& frame) {
    if (m_thumbnail.isReady() || !frame.layer || !frame.canvas) return;
    const float scale = pagecard::scaleFor(pictureArea(frame));
    tin::RefPtr<tin::RenderTexture> target(newTarget(frame, scale));
    if (!target) return;
    // Neither the painting nor the paper the canvas carries under it.
    tin::RenderTextureNode* canvas = frame.canvas->getCanvas();
    const bool canvasShown = canvas->isVisible();
    const tin::Color4B paper = frame.canvas->getPaper();
    canvas->setVisible(false);
    frame.canvas->setPaper(tin::Color4B(0, 0, 0, 0));
    PageThumbnail::Placement placement;
    drawArea(frame, target.get(), scale, tin::Color4F(0, 0, 0, 0), &placement);
    frame.canvas->setPaper(paper);
    canvas->setVisible(canvasShown);
    tin::PixelRows cover;
    if (!target->readRows(&cover)) {
        TIN_LOGE("GameScene", "the thumbnail's cover cannot be read back: the next save tries again");
        return;
    }
    m_thumbnail.setCover(std::move(cover), placement);
}
