#include "Scene/Colouring/UndoSteps.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Model/PictureProgress.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Widget/UITools.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/ui/Button.h"

namespace {

// A history is written no larger than this; a larger file is not one.
constexpr size_t kLargestHistory = CanvasHistory::kKeptBytes;

bool readHistory(const std::string& path, std::vector<unsigned char>* bytes, std::string* why) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (static_cast<unsigned long long>(info.st_size) > kLargestHistory) {
        *why = "it is larger than a history is kept";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes->resize(static_cast<size_t>(info.st_size));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
        *why = "it cannot be read";
        return false;
    }
    return true;
}

}  // namespace

void UndoSteps::loadControls(tin::ui::Widget* uiRoot, const tin::ui::TouchCallback& onTap) {
    m_undoButton = quickButton("undo", uiRoot, onTap);
    m_redoButton = quickButton("redo", uiRoot, onTap);
}

bool UndoSteps::start(const PictureProgress& files) {
    if (!m_canvas || !m_history.start(m_canvas->getCanvas())) return false;
    restoreKept(files);
    if (m_opensBlank) wipe();  // not dirty: the saved files stay until the child paints
    return true;
}

void UndoSteps::closeStep() {
    if (!m_canvas) return;
    const PixelRect area = m_canvas->takeDirtyArea();
    if (!area.isEmpty()) m_history.record(area);
}

bool UndoSteps::undo() {
    closeStep();
    return m_history.undo();
}

bool UndoSteps::redo() {
    closeStep();
    return m_history.redo();
}

// Back to the white paper a fresh canvas starts with: the progress picture
// then stays opaque, so drawn back over the paper at the next opening it
// gives the very pixels it was saved from, which the kept history needs.
void UndoSteps::wipe() {
    closeStep();
    m_canvas->resetCanvas();
    m_canvas->getCanvas()->clear(1, 1, 1, 1);
    closeStep();
}

bool UndoSteps::takeBack() {
    const PixelRect area = m_canvas->takeDirtyArea();
    if (area.isEmpty() || m_history.discard(area)) return true;
    // The canvas could not be put back: what was painted stays, as a step.
    TIN_LOGE("GameScene", "the stroke cannot be taken back: it stays");
    m_history.record(area);
    return false;
}

// The undo history kept beside the progress picture: read back when the
// picture opens, if it was saved from the very pixels the canvas now holds.
// A history that is missing, stale or damaged is dropped with a log line;
// the picture is never touched by it.
void UndoSteps::restoreKept(const PictureProgress& files) {
    struct stat info;
    const bool hasProgress = ::stat(files.picturePath().c_str(), &info) == 0;
    std::vector<unsigned char> bytes;
    std::string why;
    if (!readHistory(files.undoPath(), &bytes, &why)) {
        if (!why.empty()) {
            TIN_LOGW("ZK:", "undo history %s dropped: %s", files.undoPath().c_str(), why.c_str());
        } else if (hasProgress) {
            TIN_LOGI("ZK:", "no undo history beside %s: undo starts from the picture as it opens",
                     files.picturePath().c_str());
        }
        return;
    }
    if (!m_history.loadSteps(bytes, &why)) {
        TIN_LOGW("ZK:", "undo history %s dropped: %s", files.undoPath().c_str(), why.c_str());
        return;
    }
    TIN_LOGI("ZK:", "undo history restored from %s (%zu to undo, %zu to redo)", files.undoPath().c_str(),
             m_history.undoSteps(), m_history.redoSteps());
}
