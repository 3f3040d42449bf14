// The undo history kept beside the progress picture: read back when the
// picture opens, if it was saved from the very pixels the canvas now holds.
// A history that is missing, stale or damaged is dropped with a log line;
// the picture is never touched by it.
#include <sys/stat.h>

#include <fstream>

#include "Model/PictureProgress.h"
#include "Scene/GameScene.h"
#include "engine/base/Log.h"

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

void GameScene::restoreHistory() {
    const PictureProgress files(m_packIndex, m_pictureIndex);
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
