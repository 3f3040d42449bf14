#include "Model/PictureProgress.h"

#include "Model/TNPackManager.h"
#include "engine/platform/FileSet.h"

PictureProgress::PictureProgress(int pack, int picture) {
    PackManager* packs = PackManager::getInstance();
    m_picture = packs->getPackHistoryPicturePath(pack, picture, true);
    m_logo = packs->getPackHistoryLogoPath(pack, picture, true);
    m_undo = packs->getPath(pack, picture, true, kUndoRole);
    m_journal = packs->getPath(pack, picture, true, kJournalRole);
}

std::vector<std::string> PictureProgress::paths() const {
    return {m_picture, m_logo, m_undo};
}

void PictureProgress::settle() const {
    tin::settleFileSet(m_journal, paths());
}

bool PictureProgress::write(const Contents& contents) const {
    if (contents.picture.empty()) return false;
    auto entry = [](const std::string& path, const std::vector<unsigned char>& bytes) {
        tin::FileSetEntry e;
        e.path = path;
        e.data = bytes.data();
        e.size = bytes.size();
        e.remove = bytes.empty();
        return e;
    };
    return tin::writeFileSet(m_journal, {entry(m_picture, contents.picture), entry(m_logo, contents.logo),
                                         entry(m_undo, contents.undo)});
}
