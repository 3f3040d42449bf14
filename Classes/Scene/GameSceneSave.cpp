// The progress files: the canvas as a PNG, the page browser's thumbnail
// (PictureSnapshots) and the undo history (UndoSteps), as one unit.
#include <thread>

#include "Model/PictureProgress.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/PngWriter.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/RenderTextureNode.h"

namespace {

// zlib's fastest level: on flat colours barely larger than the default
// level, and several times faster.
constexpr int kProgressCompression = 1;
constexpr const char* kThumbnailKey = "GameScene::prepareThumbnail";

}  // namespace

PictureSnapshots::Frame GameScene::snapshotFrame() const {
    PictureSnapshots::Frame frame;
    frame.layer = m_colouringLayer;
    frame.canvas = m_scribble;
    frame.leftBorder = m_leftBorder;
    frame.winSize = m_winSize;
    frame.bottom = kReferenceHeight - m_frameHeight;
    return frame;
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
        if (!getThumbnail().isReady()) return;
        const std::vector<unsigned char> rgba = getThumbnail().compose(canvas);
        tin::PngWriteOptions options;
        options.withAlpha = false;
        options.compressionLevel = kProgressCompression;
        std::string error;
        if (!tin::encodePngRows(tin::PixelRowsView{rgba.data(), getThumbnail().getWidth(),
                                                   getThumbnail().getHeight(), false, false},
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
