/*
 * Works out the paths of one picture's progress files once, in the constructor, and passes them
 * with their journal to the file-set functions. settle() and write() use the same journal and the
 * same three files, so a change to one list must be made in the other.
 */
#include "Model/PictureProgress.h"

#include "Model/TNPackManager.h"
#include "engine/platform/FileSet.h"

// Only the paths: reading or settling a picture's progress makes no folder
// (a journal to settle lives in a folder that exists); write() makes it.
PictureProgress::PictureProgress(int pack, int picture) : m_pack(pack) {
    PackManager* packs = PackManager::getInstance();
    m_picture = packs->filePath(pack, picture, true, PackManager::kHistoryPictureRole);
    m_logo = packs->filePath(pack, picture, true, PackManager::kHistoryLogoRole);
    m_undo = packs->filePath(pack, picture, true, kUndoRole);
    m_journal = packs->filePath(pack, picture, true, kJournalRole);
}

std::vector<std::string> PictureProgress::paths() const {
    return {m_picture, m_logo, m_undo};
}

void PictureProgress::settle() const {
    tin::settleFileSet(m_journal, paths());
}

bool PictureProgress::write(const Contents& contents) const {
    // An empty picture would become a removal in entry() below, so it is refused before any file
    // is touched.
    if (contents.picture.empty()) return false;
    // Called for its side effect of making the folder, which has to be there before the journal
    // and the files are written.
    PackManager::getInstance()->getPackPath(m_pack, true);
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
