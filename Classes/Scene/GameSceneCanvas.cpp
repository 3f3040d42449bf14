// Loading step 1: the colouring layer with the canvas, its paper and wood
// strips, and the saved progress drawn back into the canvas (CanvasKeeper).
#include <algorithm>
#include <cmath>

#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kWood = "rq/wood.png";
const int kBoundaryTolerance = 10;

}  // namespace

void GameScene::setupScribble() {
    m_colouringLayer = tin::Layer::create();
    m_colouringLayer->setName(kColouringLayerName);
    m_colouringLayer->setIgnoreAnchorPointForPosition(false);
    m_colouringLayer->setAnchorPoint(tin::Vec2(0, 0));
    addChild(m_colouringLayer, 0);

    PackManager* packs = PackManager::getInstance();
    m_historyPicturePath =
        packs->filePath(m_packIndex, m_pictureIndex, true, PackManager::kHistoryPictureRole);
    const PackInfo* pack = packs->getPackInfo(m_packIndex - 1);
    m_picturePath = packs->filePath(m_packIndex, m_pictureIndex, pack && pack->picturesWritable(),
                                    PackManager::kPictureRole);
    if (!pack) TIN_LOGE("GameScene", "pack %d is not in the catalog", m_packIndex);

    // Decoded once: the cached texture serves the frame and the line art, the
    // pixels the segmentation.
    tin::RefPtr<tin::Image> picture(tin::Image::create());
    const std::string fullPicturePath = tin::FileUtils::getInstance()->fullPathForFilename(m_picturePath);
    if (fullPicturePath.empty() || !picture->initWithFile(fullPicturePath)) {
        TIN_LOGE("GameScene", "picture %s does not decode: there is nothing to colour",
                 m_picturePath.c_str());
        picture = tin::RefPtr<tin::Image>();
    } else {
        // Kept under the key the sprites look it up by (the full path), or
        // they would decode and upload the picture a second time.
        tin::TextureCache::getInstance()->addImage(picture.get(), fullPicturePath);
    }
    tin::Sprite* frame = tin::Sprite::create(m_picturePath);
    const tin::Size frameSize = frame ? frame->getContentSize() : tin::Size(kBackdropWidth, kBackdropHeight);
    m_frameHeight = frameSize.height;

    tin::ui::Widget* border = m_uiRoot ? tin::ui::seekWidgetByName(m_uiRoot, "left_border") : nullptr;
    if (border) m_leftBorder = border->getParent()->convertToWorldSpace(border->getPosition());
    m_winSize = quickWinSize();

    const tin::Vec2 centre = Utils::getInstance()->getScreenCenter();
    m_scribble = ScribbleLineFrameNode::create(tin::Size(frameSize.width, m_winSize.height));
    m_steps.attach(m_scribble);
    const tin::Vec2 at(centre.x + (kReferenceWidth - frameSize.width) / 2,
                       centre.y + (kReferenceHeight - frameSize.height) / 2);
    if (m_scribble) {
        m_scribble->setName(kCanvasName);
        m_scribble->setDelegate(this);
        m_scribble->setDefaultColor(tin::Color4F::WHITE);
        m_scribble->setAntiAliasingBrush(true);
        m_scribble->setSnapToRegion(true);
        m_scribble->setPosition(at);
        // The canvas shows on its own paper, the white layer's rectangle.
        m_scribble->setPaper(tin::Color4B::WHITE);
        if (tin::Sprite* lineFrame = tin::Sprite::create(m_picturePath))
            m_scribble->setLineFrame(lineFrame, tin::Vec2());
        m_colouringLayer->addChild(m_scribble, 1);
    } else {
        // The GPU could not give the canvas its render target: the scene
        // still opens (back, menu, character), it only paints nothing.
        TIN_LOGE("GameScene", "the canvas of %s cannot be made: painting is disabled", m_picturePath.c_str());
    }

    const float canvasHeight = m_scribble ? m_scribble->getCanvasSize().height : m_winSize.height;
    if (tin::Sprite* top = tin::Sprite::create(kWood)) {
        top->setPosition(at + tin::Vec2(0, (canvasHeight + top->getContentSize().height) / 2));
        m_colouringLayer->addChild(top, 1);
    }
    if (tin::Sprite* bottom = tin::Sprite::create(kWood)) {
        bottom->setScaleY(-1);
        bottom->setPosition(at - tin::Vec2(0, (canvasHeight + bottom->getContentSize().height) / 2));
        m_colouringLayer->addChild(bottom, 1);
    }

    tin::LayerColor* white = tin::LayerColor::create(tin::Color4B::WHITE, frameSize.width, m_winSize.height);
    white->setName(kWhiteLayerName);
    white->setPosition(at - tin::Vec2(frameSize.width / 2, m_winSize.height / 2));
    // Kept as the paper's place (the touch modes measure panning by it);
    // drawn only when there is no canvas to carry the paper.
    white->setVisible(!m_scribble);
    m_colouringLayer->addChild(white, 0);

    m_keeper.attach(m_scribble, m_historyPicturePath);
    m_keeper.restore();
    m_keeper.watch(this, &m_steps.history());
    if (!m_scribble) {
        countCompletion();  // no segmentation will report: loading ends without it
        return;
    }
    if (picture) {
        m_scribble->setPattern(picture.get(), m_picturePath, true, kBoundaryTolerance);
    } else {
        m_scribble->setPattern(m_picturePath, true, kBoundaryTolerance);
    }
}

void GameScene::visit(tin::Renderer* renderer, const tin::Mat4& parentTransform) {
    if (m_backdrop) m_backdrop->setVisible(!isBackdropCovered());
    tin::Scene::visit(renderer, parentTransform);
}

// The backdrop lies under the canvas's paper until the picture is panned.
bool GameScene::isBackdropCovered() const {
    if (!m_scribble || m_scribble->getPaper().a != 255) return false;
    for (const tin::Node* n = m_scribble; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const tin::Sprite* painting = m_scribble->getCanvas()->getSprite();
    const tin::Size size = painting->getContentSize();
    const tin::Vec2 a = painting->convertToWorldSpace(tin::Vec2::ZERO);
    const tin::Vec2 b = painting->convertToWorldSpace(tin::Vec2(size.width, size.height));
    const tin::Rect paper(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    const tin::Rect backdrop = m_backdrop->getBoundingBox();
    // Both are placed by the same sums done in different orders: a hundredth
    // of a pixel apart is the same edge (no pixel centre lies between).
    const float e = 0.01f;
    return paper.getMinX() <= backdrop.getMinX() + e && paper.getMinY() <= backdrop.getMinY() + e &&
           paper.getMaxX() + e >= backdrop.getMaxX() && paper.getMaxY() + e >= backdrop.getMaxY();
}
