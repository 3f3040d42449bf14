#include "Scene/Colouring/CanvasKeeper.h"

#include "Model/v2.0/CanvasHistory.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/ProgressPixels.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

// A progress picture that cannot be read (cut short by a crash of an older
// version, damaged on the card) must not keep the picture from opening: it
// opens blank, and there is nothing in it left to keep.
void CanvasKeeper::restore() {
    if (!tin::FileUtils::getInstance()->isFileExist(m_progressPath)) return;
    if (!m_canvas) {  // and without a canvas nothing is saved either
        TIN_LOGE("ZK:",
                 "progress picture %s could not be drawn back into the canvas (there is no canvas): it "
                 "stays as it is",
                 m_progressPath.c_str());
        return;
    }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    if (!readProgress(image.get())) {
        TIN_LOGW("ZK:", "progress picture %s cannot be read: the picture opens blank",
                 m_progressPath.c_str());
        return;
    }
    const char* failure = drawProgress(image.get());
    if (!failure) {
        TIN_LOGI("ZK:", "progress restored from %s", m_progressPath.c_str());
        return;
    }
    TIN_LOGE("ZK:",
             "progress picture %s could not be drawn back into the canvas (%s): the picture opens blank, the "
             "file stays as it is, and saves lay the new painting over it",
             m_progressPath.c_str(), failure);
    m_progressUnderCanvas = image;
    m_canvas->setDefaultColor(tin::Color4F::WHITE);  // no half-drawn picture
}

// Written by the canvas at its own size; a file declaring far more (or far
// larger) is not ours and is not decoded.
bool CanvasKeeper::readProgress(tin::Image* image) const {
    const tin::Size canvasSize = m_canvas->getCanvasSize();
    tin::Image::Limits limits;
    limits.maxWidth = static_cast<int>(canvasSize.width * 2) + 1;
    limits.maxHeight = static_cast<int>(canvasSize.height * 2) + 1;
    limits.maxBytes = size_t(64) << 20;
    return image->initWithFile(m_progressPath, limits);
}

// Null when the canvas shows the picture, else why not.
const char* CanvasKeeper::drawProgress(tin::Image* image) {
    tin::Texture2D* texture = tin::Texture2D::createWithImage(image);
    if (!texture) return "it cannot be uploaded";
    tin::Sprite* progress = tin::Sprite::createWithTexture(texture);
    if (!progress) return "no sprite can show it";
    const tin::RenderTexture* target = m_canvas->getCanvas()->getRenderTexture();
    progress->setPosition(progresspixels::centreOn(target->getPixelsWide(), target->getPixelsHigh(),
                                                   image->getWidth(), image->getHeight()));
    m_canvas->getCanvas()->drawNow(progress);
    tin::PixelRows drawn;
    if (!m_canvas->getCanvas()->getRenderTexture()->readRows(&drawn)) return "the canvas cannot be read back";
    if (!progresspixels::canvasShows(drawn.view(), *image)) return "the canvas does not show it";
    return nullptr;
}

void CanvasKeeper::attach(ScribbleLineFrameNode* canvas, const std::string& progressPath) {
    m_canvas = canvas;
    m_progressPath = progressPath;
}

void CanvasKeeper::watch(tin::Node* timers, CanvasHistory* history) {
    if (m_canvas)
        timers->schedule([this, history](float) { recoverLostCanvas(history); },
                         "GameScene::recoverLostCanvas");
}

// A context lost without the canvas's texels read back leaves the canvas
// transparent. The undo history's copy is the canvas as of its last step: it
// goes back up in one upload, so every finished stroke is on screen again
// (what a stroke under way had painted is gone). A loss before the history
// started (noticed when it starts), or while it is out of step, leaves the
// file under the canvas instead: saves lay the painting over it.
void CanvasKeeper::recoverLostCanvas(CanvasHistory* history) {
    const tin::RenderTexture* target = m_canvas->getCanvas()->getRenderTexture();
    const tin::Texture2D* texture = target->getTexture();
    if (!texture || texture->contentLosses() == m_canvasLossesSeen || !history->isStarted()) return;
    if (!history->discard(PixelRect{0, 0, target->getPixelsWide(), target->getPixelsHigh()})) {
        noticeLostCanvas();
        return;
    }
    m_canvasLossesSeen = texture->contentLosses();
    TIN_LOGW("ZK:",
             "the canvas lost its painting with the GL context: it is drawn again from the undo history");
}

// A context lost without its texels read back leaves the canvas blank: the
// progress saved last (which holds any earlier picture laid under) is then
// what the canvas no longer holds.
void CanvasKeeper::noticeLostCanvas() {
    const tin::Texture2D* texture = m_canvas ? m_canvas->getCanvas()->getTexture() : nullptr;
    if (!texture || texture->contentLosses() == m_canvasLossesSeen) return;
    m_canvasLossesSeen = texture->contentLosses();
    if (!tin::FileUtils::getInstance()->isFileExist(m_progressPath)) {
        TIN_LOGW("ZK:", "the canvas lost its painting with the GL context; nothing was saved before");
        return;
    }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    if (!readProgress(image.get())) {
        TIN_LOGE("ZK:", "the canvas lost its painting with the GL context, and %s cannot be read",
                 m_progressPath.c_str());
        return;
    }
    TIN_LOGE("ZK:", "the canvas lost its painting with the GL context: saves lay the new painting over %s",
             m_progressPath.c_str());
    m_progressUnderCanvas = image;
}

void CanvasKeeper::keepEarlierProgress(tin::PixelRows* canvas) {
    noticeLostCanvas();
    if (m_progressUnderCanvas) progresspixels::layUnder(canvas, *m_progressUnderCanvas);
}
