// What a launch does with the server files an earlier launch left, before
// any scene reads them: packs the stored catalog retired go, logos it no
// longer names go, and picture updates downloaded earlier take their place.
#include <cstdlib>
#include <set>

#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace {

// The PackId of a folder named "ServerPack<PackId>", else 0.
int serverFolderId(const std::string& name) {
    const std::string prefix = PackManager::kServerPackFolder;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return 0;
    int id = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // Any character but a digit after the prefix makes the name foreign, so "ServerPack12a"
        // gives 0. The cap is tested before the multiplication: an id of at most 100000000 grows
        // to at most 1000000009, which still fits an int.
        if (name[i] < '0' || name[i] > '9' || id > 100000000) return 0;
        id = id * 10 + (name[i] - '0');
    }
    return id;
}

}  // namespace

// An empty result means there is no usable record: it is missing, unreadable or longer than 256
// bytes. For a picture already stored, queueMissingPictures then sees a mismatch with any version
// the catalog gives and treats the picture as changed.
std::string PackManager::storedVersion(const std::string& path) {
    std::string text;
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const std::string record = path + ".version";
    if (!files->isFileExist(record) || !files->readFile(record, &text) || text.size() > 256) return "";
    // Only the first word is the version, so "7 reshaped" yields "7". With no space or newline,
    // end is npos and substr takes the whole text.
    const size_t end = text.find_first_of(" \n");
    return text.substr(0, end);
}

// Turns "x.png" into "x.next.png". The last four characters are cut unchecked, so the path must
// end in .png.
std::string PackManager::nextPicturePath(const std::string& stored) {
    const std::string png = ".png";
    return stored.substr(0, stored.size() - png.size()) + ".next" + png;
}

void PackManager::removeRetiredServerFiles() {
    if (!m_serverCatalogRead) return;  // nothing trusted to tell what is retired
    tin::FileUtils* files = tin::FileUtils::getInstance();
    std::set<int> listed;
    std::set<std::string> logos;
    // An entry with an unusable ItemsCount still counts here, so a pack that stays in the catalog
    // keeps its folder.
    for (const PackInfo& entry : m_serverPacks) {
        if (entry.packId > 0) listed.insert(entry.packId);
        logos.insert(entry.logoFile);
        logos.insert(entry.logoFile + ".version");
    }
    for (const std::string& name : files->listFiles(m_absolutePacksRoot)) {
        const int id = serverFolderId(name);
        // A name that does not parse gives 0 and is passed over, which leaves everything else
        // under the packs root alone.
        if (id <= 0 || listed.count(id) || !files->isDirectoryExist(m_absolutePacksRoot + name)) continue;
        if (files->removeDirectory(m_absolutePacksRoot + name))
            TIN_LOGI("ZK:", "server pack %d was retired: its folder %s/ is removed", id, name.c_str());
    }
    for (const std::string& name : files->listFiles(m_packsLogoDir)) {
        if (logos.count(name) || name.find(".tmp-") != std::string::npos) continue;
        if (files->removeFile(m_packsLogoDir + name))
            TIN_LOGI("ZK:", "logo %s is no longer in the catalog: removed", name.c_str());
    }
}

void PackManager::applyPictureUpdates() {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    for (const PackInfo& entry : m_serverPacks) {
        if (entry.packId <= 0 || entry.itemsCount < 1 || entry.itemsCount > kMaxPictures) continue;
        const std::string folder = m_absolutePacksRoot + serverPackFolderName(entry.packId);
        for (int i = 1; i <= entry.itemsCount; ++i) {
            const std::string stored = storedServerPicturePath(entry.packId, i);
            const std::string next = nextPicturePath(stored);
            if (!files->isFileExist(next)) continue;
            std::string record;
            // Read whole, because storedVersion() cuts off the word after the version that is
            // looked for here.
            files->readFile(next + ".version", &record);
            const bool reshaped = record.find("reshaped") != std::string::npos;
            const std::string version = storedVersion(next);
            bool keptAside = false;
            if (reshaped) {
                // Progress painted on the old outlines would spill over the new
                // regions: it moves to aside/, none of it lost.
                const std::string prefix = pictureFileName(i, "");
                const std::string aside = folder + "aside/";
                for (const std::string& name : files->listFiles(folder)) {
                    if (name.compare(0, prefix.size(), prefix) != 0) continue;
                    // The 7 is the length of "picture": names that go on with that word stay in
                    // the folder, and the picture's other files move.
                    if (name.compare(0, prefix.size() + 7, prefix + "picture") == 0) continue;
                    if (!files->isDirectoryExist(aside)) createDirectory(aside.c_str());
                    if (files->isFileExist(aside + name)) files->removeFile(aside + name);
                    // The rename stands first so that it runs for each file; with keptAside in
                    // front, the first success would short-circuit the rest.
                    keptAside = files->renamePath(folder + name, aside + name) || keptAside;
                }
            }
            // Comes after the move to aside/, so an interruption never leaves old progress on new
            // outlines. If the rename fails, the waiting picture keeps its record for another try.
            if (!files->renamePath(next, stored)) continue;
            files->removeFile(next + ".version");
            // Writes the version alone, dropping the reshaped mark. If the launch ends before
            // this, the old version stays on record and the picture counts as changed again.
            if (!version.empty()) tin::writeFileAtomically(stored + ".version", version + "\n");
            TIN_LOGI("ZK:", "picture %d of server pack %d updated to version %s%s", i, entry.packId,
                     version.c_str(),
                     keptAside ? "; its outlines changed: the progress on it is set aside in aside/" : "");
        }
    }
}
