// Server packs were once kept in "Pack<n>/", n their place after the local
// packs on the shelf. That place moves with the number of local packs and
// with the catalog; their PackId does not. A device that stored server packs
// under the old layout has them moved once, by the stored catalog (the one
// that gave them their places), before anything reads them.
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace {

// Moves what `from` holds into `to` where `to` has no file of that name yet
// (a folder made by a launch that stopped half-way keeps what it has), then
// removes `from` when nothing is left in it.
void mergeFolder(tin::FileUtils* files, const std::string& from, const std::string& to) {
    for (const std::string& name : files->listFiles(from)) {
        const std::string target = to + name;
        if (files->isFileExist(target) || files->isDirectoryExist(target)) {
            TIN_LOGW("ZK:", "%s%s kept where it was: %s already exists", from.c_str(), name.c_str(),
                     target.c_str());
            continue;
        }
        files->renamePath(from + name, target);
    }
    if (files->listFiles(from).empty()) files->removeDirectory(from);
}

}  // namespace

void PackManager::migrateServerPackFolders() {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const std::string marker = m_absolutePacksRoot + kLayoutMarker;
    if (files->isFileExist(marker)) return;
    const int local = localPackCount();
    for (size_t j = 0; j < m_serverPacks.size(); ++j) {
        const int pack = local + 1 + static_cast<int>(j);
        const PackInfo& entry = m_serverPacks[j];
        if (entry.packId <= 0) continue;
        const std::string from = m_absolutePacksRoot + "Pack" + std::to_string(pack) + "/";
        if (!files->isDirectoryExist(from)) continue;
        const std::string to = m_absolutePacksRoot + serverPackFolderName(entry.packId);
        if (!files->isDirectoryExist(to)) {
            std::string source = from;
            std::string target = to;
            source.pop_back();
            target.pop_back();
            if (!files->renamePath(source, target)) continue;
        } else {
            mergeFolder(files, from, to);
        }
        TIN_LOGI("ZK:", "server pack \"%s\" moved from Pack%d/ to %s", entry.packName.c_str(), pack,
                 serverPackFolderName(entry.packId).c_str());
    }
    if (!tin::writeFileAtomically(marker, std::string("server packs by PackId\n")))
        TIN_LOGW("ZK:", "%s not written; the move is tried again at the next launch", marker.c_str());
}
