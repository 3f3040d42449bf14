/*
 * Builds the shelf at the first getInstance and answers lookups on it. Local packs and then the
 * stored server packs are appended to m_packs, whose order gives the shelf numbers, while the book
 * of own pages is kept apart in m_myPagesEntry. Both catalogs go through setupPacksInfo, and one
 * that fails adds no packs.
 */
#include "Model/TNPackManager.h"

#include <filesystem>
#include <new>
#include <set>

#include "Model/TNPackCatalog.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

PackManager* s_instance = nullptr;

}  // namespace

PackManager* PackManager::getInstance() {
    if (s_instance) return s_instance;
    PackManager* manager = new (std::nothrow) PackManager();
    TIN_ASSERT(manager, "ABORT: create PackManager failed");
    if (!manager) return nullptr;
    s_instance = manager;
    // Order matters: the root path comes before the server catalog, which is looked up below it;
    // local packs go in before server packs; and the folder migration needs both lists, since it
    // works out old places from the local count.
    manager->setPacksRootPath(kPacksFolder);
    manager->setupLocalPacksInfo(kLocalCatalog);
    manager->setupServerPacksInfo(kServerCatalog);
    manager->migrateServerPackFolders();
    manager->removeRetiredServerFiles();
    manager->applyPictureUpdates();
    manager->m_backoff.load(manager->m_absolutePacksRoot);
    return s_instance;
}

void PackManager::destroyInstance() {
    PackManager* manager = s_instance;
    s_instance = nullptr;
    if (manager) manager->release();
}

PackManager::PackManager() : m_self(std::make_shared<PackManager*>(this)) {
    m_myPagesEntry.packName = "My pages";
    m_myPagesEntry.isMyPages = true;
}

PackManager::~PackManager() = default;

void PackManager::setPacksRootPath(const std::string& folderName) {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    m_writablePath = files->getWritablePath();
    TIN_LOGI("ZK:", "Writeable path: %s", m_writablePath.c_str());
    if (!files->isDirectoryExist(m_writablePath + folderName)) {
        createDirectory((m_writablePath + folderName).c_str());
    }
    m_relativePacksRoot = folderName + "/";
    m_absolutePacksRoot = m_writablePath + folderName + "/";
    m_packsLogoDir = m_absolutePacksRoot + kLogoFolder + "/";
    if (!files->isDirectoryExist(m_packsLogoDir)) createDirectory(m_packsLogoDir.c_str());
}

bool PackManager::setupPacksInfo(const std::string& path, std::vector<PackInfo>& out) {
    out.clear();
    std::string bytes;
    std::error_code ec;
    const uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
    // Refuses an oversized file before it is loaded into memory. A failed size query is no
    // refusal: file_size then returns the largest uintmax_t, which the ec test keeps out of the
    // comparison, and readFile decides.
    if (!ec && size > kMaxCatalogBytes) {
        TIN_LOGW("ZK:", "pack catalog %s is %ju bytes, more than %zu: not read", path.c_str(), size,
                 kMaxCatalogBytes);
        return false;
    }
    if (path.empty() || !tin::FileUtils::getInstance()->readFile(path, &bytes)) {
        TIN_LOGW("ZK:", "pack catalog %s cannot be read", path.c_str());
        return false;
    }
    std::string reason;
    if (!parsePackCatalog(bytes.data(), bytes.size(), out, &reason)) {
        TIN_LOGW("ZK:", "pack catalog %s rejected: %s", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool PackManager::setupLocalPacksInfo(const std::string& file) {
    const std::string path = tin::FileUtils::getInstance()->fullPathForFilename(file);  // logs when missing
    if (path.empty() || !setupPacksInfo(path, m_localPacks)) return false;
    for (PackInfo entry : m_localPacks) {
        entry.isServerPack = false;
        m_packs.push_back(entry);
    }
    return true;
}

bool PackManager::setupServerPacksInfo(const std::string& file) {
    const std::string path = m_absolutePacksRoot + file;
    if (!tin::FileUtils::getInstance()->isFileExist(path)) return false;
    if (!setupPacksInfo(path, m_serverPacks)) return false;
    m_serverCatalogRead = true;
    std::set<int> ids;
    // By reference, unlike the local loop, so that m_serverPacks, which the migration reads, gets
    // the flag and the zeroed ids as well.
    for (PackInfo& entry : m_serverPacks) {
        entry.isServerPack = true;
        // Two books in one folder would share their progress: the later one is refused.
        if (entry.packId > 0 && !ids.insert(entry.packId).second) {
            TIN_LOGW("ZK:", "server pack \"%s\" refused: PackId %d is another pack's", entry.packName.c_str(),
                     entry.packId);
            // The entry stays in the list with id 0, which the migration skips. Removing it would
            // shift the packs after it: with 2 local packs, the entry at index 2 has place 2 + 1 +
            // 2 = 5, and the next one must stay at 6.
            entry.packId = 0;
        }
        m_packs.push_back(entry);
    }
    return true;
}

MyPagesStore PackManager::myPages() const {
    return MyPagesStore(m_absolutePacksRoot + MyPagesStore::kFolder + "/");
}

// Slots of the own pages can have gaps: with slots 1, 3 and 4, position 2 gives 3 and position 4
// gives 0. Other packs return the position unchecked.
int PackManager::pictureAt(int pack, int position) const {
    if (!isMyPagesPack(pack)) return position;
    const std::vector<int> slots = myPages().slots();
    return position >= 1 && static_cast<size_t>(position) <= slots.size()
               ? slots[static_cast<size_t>(position) - 1]
               : 0;
}

// index counts from 0, pack numbers from 1. The own pages are tested first because they are not in
// m_packs; a pointer into m_packs holds only until that vector grows.
const PackInfo* PackManager::getPackInfo(int index) const {
    if (index == kMyPagesPack - 1) return &m_myPagesEntry;
    if (index < 0 || static_cast<size_t>(index) >= m_packs.size()) return nullptr;
    return &m_packs[static_cast<size_t>(index)];
}
