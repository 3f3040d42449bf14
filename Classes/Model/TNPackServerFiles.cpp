// The pictures of server packs: how many a pack has, whether they are all
// stored, and their downloads (after the catalog check, and first of all for
// a book the child tapped).
#include "Model/ContentServer.h"
#include "Model/ServerBookChange.h"
#include "Model/TNPackCatalog.h"
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/UrlJoin.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

// Where picture `picture` of the server pack `packId` is stored, without
// creating the folder (a catalog may list many packs that get no file in
// this launch).
std::string PackManager::storedServerPicturePath(int packId, int picture) const {
    return m_absolutePacksRoot + serverPackFolderName(packId) + pictureFileName(picture, kPictureRole);
}

// The answer depends on itemsCount alone; m_refused only keeps the log line from being repeated at
// each call.
bool PackManager::hasValidPictureCount(const PackInfo& entry) {
    if (entry.itemsCount >= 1 && entry.itemsCount <= kMaxPictures) return true;
    // The flag becomes "1" or "0" in front of the name, so a local and a server pack of the same
    // name are logged separately.
    const std::string key = std::to_string(entry.isServerPack) + entry.packName;
    if (m_refused.insert(key).second) {
        TIN_LOGW("ZK:", "%s pack \"%s\" refused: ItemsCount %d is not within 1..%d",
                 entry.isServerPack ? "server" : "local", entry.packName.c_str(), entry.itemsCount,
                 kMaxPictures);
    }
    return false;
}

int PackManager::getPictureCount(int pack) {
    const PackInfo* entry = getPackInfo(pack - 1);
    if (!entry) return 0;
    if (entry->isMyPages) return static_cast<int>(myPages().slots().size());
    if (hasValidPictureCount(*entry)) return entry->itemsCount;
    if (entry->isServerPack) return 0;
    std::string folder = packFolderPath(pack, false);
    folder.pop_back();
    return PictureManager::getImgFileCount(folder);
}

bool PackManager::isPackReady(int pack) {
    const PackInfo* entry = getPackInfo(pack - 1);
    if (!entry) return false;
    if (!entry->isServerPack) return true;
    const int count = getPictureCount(pack);
    if (count == 0 || entry->packId <= 0) return false;
    tin::FileUtils* files = tin::FileUtils::getInstance();
    for (int i = 1; i <= count; ++i) {
        if (!files->isFileExist(storedServerPicturePath(entry->packId, i))) return false;
    }
    return true;
}

int PackManager::localPackCount() const {
    int count = 0;
    for (const PackInfo& entry : m_packs) count += entry.isServerPack || entry.isMyPages ? 0 : 1;
    return count;
}

// A versioned picture is asked for with its version in the query: a cache
// on the way keeps each version apart, so it may keep them for long.
std::string PackManager::serverPictureUrl(const PackInfo& entry, int picture) const {
    const std::string& version = entry.pictureVersion(picture);
    return tin::joinUrl(tin::getContentServerBaseUrl(), std::string(kServerPicturesPath) +
                                                            std::to_string(entry.packId) + "/" +
                                                            pictureFileName(picture, kPictureRole) +
                                                            (version.empty() ? "" : "?v=" + version));
}

void PackManager::downloadServerPackPictures() {
    const std::vector<bool> shelf = shelfPlaces(m_serverPacks);
    for (size_t j = 0; j < m_serverPacks.size(); ++j) {
        if (shelf[j]) queueMissingPictures(m_serverPacks[j], false);
    }
    m_checkSettled = true;
    if (size_t refused = m_downloads.takeRefusedPacks()) {
        TIN_LOGW("ZK:",
                 "pictures of %zu server packs left for the next launch (files of at most %zu packs per "
                 "launch)",
                 refused, PackDownloadQueue::kMaxPacks);
    }
    downloadsSettled();
}

void PackManager::requestServerPackPictures(int pack) {
    const PackInfo* entry = getPackInfo(pack - 1);
    if (!entry || !entry->isServerPack) return;
    queueMissingPictures(*entry, true);
    if (m_downloads.takeRefusedPacks()) {
        TIN_LOGW(
            "ZK:", "pictures of pack %d left for the next launch (files of at most %zu packs per launch)",
            pack, PackDownloadQueue::kMaxPacks);
    }
}

// Keyed on the PackId, not the place on the shelf: the catalog accepted in
// this launch may have moved the pack, and its files go to its own folder.
void PackManager::queueMissingPictures(const PackInfo& entry, bool urgent) {
    if (!hasValidPictureCount(entry)) return;
    if (entry.packId <= 0) {
        if (m_refused.insert("id" + entry.packName).second)
            TIN_LOGW("ZK:", "server pack \"%s\" refused: PackId %d", entry.packName.c_str(), entry.packId);
        return;
    }
    if (isRetired(entry.packId)) {
        TIN_LOGI("ZK:", "pictures of server pack %d not asked for: the pack is retired", entry.packId);
        return;
    }
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const int packId = entry.packId;
    bool admitted = false;
    for (int i = 1; i <= entry.itemsCount; ++i) {
        const std::string stored = storedServerPicturePath(packId, i);
        const std::string& version = entry.pictureVersion(i);
        std::string target = stored;
        std::string compareWith;
        if (files->isFileExist(stored)) {
            if (version.empty() || storedVersion(stored) == version) continue;
            // Changed on the server. The new picture waits beside the old one
            // until the next launch: a book open now keeps the art it opened with.
            target = nextPicturePath(stored);
            if (files->isFileExist(target) && storedVersion(target) == version) continue;
            compareWith = stored;
        }
        const std::string tag = kTagDownloadPackPicture + std::to_string(packId) + "_" + std::to_string(i);
        if (m_downloads.isKnown(tag)) continue;
        // A tap on the book (urgent) asks once more, whatever the back-off says.
        if (!urgent && m_backoff.isWaiting(pictureKey(packId, i), now())) {
            if (m_putOff.insert(tag).second) ++m_summary.putOff;
            continue;
        }
        if (!admitted && !(admitted = m_downloads.admitPack(packId))) return;
        std::weak_ptr<PackManager*> self = m_self;
        m_downloads.add(
            tag, serverPictureUrl(entry, i),
            [self, packId, i, target, version, compareWith](tin::HttpClient*, tin::HttpResponse* response) {
                std::shared_ptr<PackManager*> manager = self.lock();
                if (manager)
                    (*manager)->finishedDownloadServerPackPicture(packId, i, response, target, version,
                                                                  compareWith);
            },
            urgent);
    }
}

void PackManager::finishedDownloadServerPackPicture(int packId, int picture, tin::HttpResponse* response,
                                                    const std::string& target, const std::string& version,
                                                    const std::string& compareWith) {
    const std::string key = pictureKey(packId, picture);
    if (isRetired(packId)) {
        // Retired while it came: its folder goes at the next launch, so nothing is stored there.
        TIN_LOGI("ZK:", "picture %d of server pack %d dropped: the pack is retired", picture, packId);
        downloadsSettled();
        return;
    }
    if (!response->isSucceed()) {
        noteFailure(key, response);
        TIN_LOGW("ZK:", "picture %d of server pack %d not downloaded (%s); asked for again %s", picture,
                 packId, response->getErrorBuffer().c_str(), whenAgain(key).c_str());
        downloadsSettled();
        return;
    }
    // Decoding is the costly part, and the body is outside input: a worker does it.
    ++m_checksPending;
    std::weak_ptr<PackManager*> self = m_self;
    m_pictureChecks->check(
        response->getResponseData(), target,
        [self, packId, picture, target](const ServerPictureWorker::Result& result) {
            std::shared_ptr<PackManager*> manager = self.lock();
            if (manager) (*manager)->pictureChecked(packId, picture, target, result);
        },
        version, compareWith);
}

void PackManager::pictureChecked(int packId, int picture, const std::string& target,
                                 const ServerPictureWorker::Result& result) {
    --m_checksPending;
    const std::string key = pictureKey(packId, picture);
    if (!result.stored) {
        ++m_summary.failed;
        m_backoff.failed(key, now());
        TIN_LOGW("ZK:", "picture %d of server pack %d rejected: %s; asked for again %s", picture, packId,
                 result.reason.c_str(), whenAgain(key).c_str());
    } else {
        ++m_summary.stored;
        m_backoff.succeeded(key);
        TIN_LOGI("ZK:", "picture %d of server pack %d stored: %s", picture, packId, target.c_str());
        announceServerBookChange(ServerBookChange(ServerBookChange::What::PictureStored, packId));
    }
    downloadsSettled();
}

// The shelf shows the first kMaxShelfBooks server packs it takes; the files
// of the others would never be shown, so they are never fetched either: what
// a catalog can make a device store stays bounded across launches.
std::vector<bool> PackManager::shelfPlaces(const std::vector<PackInfo>& list) {
    std::vector<bool> shelf(list.size(), false);
    size_t taken = 0;
    size_t beyond = 0;
    for (size_t j = 0; j < list.size(); ++j) {
        if (list[j].itemsCount < 1 || list[j].itemsCount > kMaxPictures) continue;
        if (taken < kMaxShelfBooks) {
            shelf[j] = true;
            ++taken;
        } else {
            ++beyond;
        }
    }
    if (beyond > 0 && m_refused.insert("beyond the shelf").second)
        TIN_LOGW("ZK:", "%zu server packs after the first %zu are not fetched: the shelf shows %zu", beyond,
                 kMaxShelfBooks, kMaxShelfBooks);
    return shelf;
}

int PackManager::storedPictureCount(int pack) {
    const PackInfo* entry = getPackInfo(pack - 1);
    if (!entry || !entry->isServerPack || entry->packId <= 0) return 0;
    const int count = getPictureCount(pack);
    int stored = 0;
    for (int i = 1; i <= count; ++i)
        stored +=
            tin::FileUtils::getInstance()->isFileExist(storedServerPicturePath(entry->packId, i)) ? 1 : 0;
    return stored;
}
