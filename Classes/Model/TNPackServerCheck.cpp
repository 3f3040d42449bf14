/*
 * Runs the check of the server catalog and fetches the logos it names. checkServerPackUpdateInfo
 * sends the request and catalogAnswered sorts the answer; a body goes to
 * finishedCheckServerPackUpdateInfo, which parses, checks, stores and announces it. An accepted
 * catalog and a 304 both lead to requestMissingLogos, which filters the entries and queues
 * downloads whose bodies end in storeLogo. Callbacks hold m_self weakly, and the catalog's answer
 * holds m_check weakly as well, so a late answer can tell that it no longer counts. Accepted
 * entries replace m_serverPacks, while m_packs is not touched here.
 */
#include <algorithm>
#include <set>
#include <sstream>

#include "Model/ContentServer.h"
#include "Model/ServerBookChange.h"
#include "Model/TNPackCatalog.h"
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/UrlJoin.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

// The stored catalog's validators make the request conditional: a server
// with nothing new answers 304 without a body.
void PackManager::checkServerPackUpdateInfo() {
    std::vector<std::string> headers;
    std::string validators;
    const std::string path = m_absolutePacksRoot + kServerCatalog + kValidatorsSuffix;
    tin::FileUtils* files = tin::FileUtils::getInstance();
    // Validators are sent only when the stored catalog was read whole. Otherwise a 304 would leave
    // this launch without a catalog to work from, so the full body is asked for. A validators file
    // of 4096 bytes or more is ignored.
    if (m_serverCatalogRead && files->isFileExist(path) && files->readFile(path, &validators) &&
        validators.size() < 4096) {
        std::istringstream lines(validators);
        std::string line;
        while (std::getline(lines, line)) {
            // The prefixes must match what storeCatalogValidators writes. substr(6) cuts off
            // "ETag: " and substr(15) cuts off "Last-Modified: ", so the line ETag: "abc" becomes
            // the header If-None-Match: "abc".
            if (line.rfind("ETag: ", 0) == 0) headers.push_back("If-None-Match: " + line.substr(6));
            if (line.rfind("Last-Modified: ", 0) == 0)
                headers.push_back("If-Modified-Since: " + line.substr(15));
        }
    }
    const std::string leftover = m_absolutePacksRoot + kTempPrefix + kServerCatalog;
    if (files->isFileExist(leftover)) files->removeFile(leftover);
    // The new token replaces the old one, whose last owner was m_check. The earlier request's weak
    // pointer expires with it, which is how catalogAnswered recognises a replaced check.
    m_check = std::make_shared<int>(0);
    std::weak_ptr<int> check = m_check;
    // The callback may capture a bare `this` because httpRequest calls it only while m_self can
    // still be locked.
    httpRequest(
        kTagCheckPacksUpdateInfo, tin::joinUrl(tin::getContentServerBaseUrl(), kServerCatalogPath),
        [this, check](tin::HttpResponse* response) { catalogAnswered(check, response); }, headers);
}

void PackManager::storeCatalogValidators(tin::HttpResponse* response) {
    const std::string path = m_absolutePacksRoot + kServerCatalog + kValidatorsSuffix;
    std::string text;
    for (const char* name : {"ETag", "Last-Modified"}) {
        const std::string value = response->getHeader(name);
        // Sent back as a header: no line breaks, nothing huge.
        if (!value.empty() && value.size() < 512 && value.find_first_of("\r\n") == std::string::npos)
            text += std::string(name) + ": " + value + "\n";
    }
    tin::FileUtils* files = tin::FileUtils::getInstance();
    // When the answer brought no usable validator, the old file has to go: it describes an earlier
    // catalog, and the next check would send it for the wrong body.
    if (!text.empty()) {
        tin::writeFileAtomically(path, text);
    } else if (files->isFileExist(path)) {
        files->removeFile(path);
    }
}

void PackManager::httpRequest(const std::string& tag, const std::string& url, Answer answer,
                              const std::vector<std::string>& headers) {
    tin::HttpRequest* request = tin::HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setHeaders(headers);
    std::weak_ptr<PackManager*> self = m_self;
    // A null response is dropped here too, so an Answer may use its pointer without a test.
    request->setResponseCallback([self, answer](tin::HttpClient*, tin::HttpResponse* response) {
        if (response && self.lock()) answer(response);
    });
    tin::HttpClient::getInstance()->send(request);
}

void PackManager::catalogAnswered(const std::weak_ptr<int>& check, tin::HttpResponse* response) {
    // Returning here also skips the picture downloads; the later check starts them when its own
    // answer comes.
    if (check.expired()) {
        TIN_LOGI("ZK:", "the answer to an earlier catalog check is dropped: a later check replaced it");
        return;
    }
    // Tested before isSucceed(), so a 304 is neither logged as a failure nor parsed as an empty
    // catalog.
    if (response->getResponseCode() == 304) {
        // The stored catalog is the server's: as if it had come again.
        TIN_LOGI("ZK:", "server catalog not modified since the stored one");
        // Logos may still be missing or outdated after an earlier launch, so the known entries are
        // gone through again even though the catalog is unchanged.
        requestMissingLogos(m_serverPacks);
    } else if (!response->isSucceed()) {
        TIN_LOGI("ZK:", "request %s failed (status %ld): %s", kTagCheckPacksUpdateInfo,
                 response->getResponseCode(), response->getErrorBuffer().c_str());
    } else {
        finishedCheckServerPackUpdateInfo(response);
    }
    // After the check, whatever it found, the pictures still missing follow.
    downloadServerPackPictures();
}

// Server books are known by their PackId: a catalog may drop (retire),
// rename or move a pack. What it may not do is give two packs one PackId,
// since they would share one folder and its progress.
bool PackManager::hasDistinctPackIds(const std::vector<PackInfo>& list) const {
    std::set<int> ids;
    for (const PackInfo& entry : list) {
        // Entries with a PackId of 0 or less are not compared and may repeat. The ids 101, 0, 0,
        // 102 pass; 101, 102, 101 are rejected at the third entry, where insert() reports the id
        // as already present.
        if (entry.packId > 0 && !ids.insert(entry.packId).second) {
            TIN_LOGW("ZK:", "server catalog rejected: PackId %d is listed twice", entry.packId);
            return false;
        }
    }
    return true;
}

// What the accepted `list` does to the known packs: a pack it drops is
// retired from now on (what was asked for it is dropped when it comes).
void PackManager::retireDroppedPacks(const std::vector<PackInfo>& list) {
    // Walks the known packs, not the new ones. With 101 and 102 known and 102 and 103 listed, 101
    // is retired, 102 is only compared by name, and 103 is not looked at.
    for (const PackInfo& known : m_serverPacks) {
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const PackInfo& entry) { return entry.packId == known.packId; });
        if (same == list.end()) {
            TIN_LOGI(
                "ZK:", "server pack \"%s\" (PackId %d) is retired: it leaves the shelf at the next launch",
                known.packName.c_str(), known.packId);
            // insert() succeeds once per PackId, so a retirement is announced at most once even
            // when several checks run in one launch.
            if (known.packId > 0 && m_retired.insert(known.packId).second)
                announceServerBookChange(ServerBookChange(ServerBookChange::What::Retired, known.packId));
        } else if (same->packName != known.packName) {
            TIN_LOGI("ZK:", "server pack %d is renamed \"%s\" (was \"%s\")", known.packId,
                     same->packName.c_str(), known.packName.c_str());
        }
    }
}

// The bytes are parsed as they came and stored as they came, once accepted:
// no copy of an unchecked body ever reaches the packs folder.
void PackManager::finishedCheckServerPackUpdateInfo(tin::HttpResponse* response) {
    const std::vector<char>& body = response->getResponseData();
    std::vector<PackInfo> list;
    std::string reason;
    // A body of exactly 4194304 bytes (4u << 20) still passes. Every early return in this function
    // comes before m_serverPacks changes, so a refused catalog leaves the known packs as they
    // were.
    if (body.size() > kMaxCatalogBytes) {
        TIN_LOGW("ZK:", "server catalog rejected: %zu bytes, more than %zu", body.size(), kMaxCatalogBytes);
        return;
    }
    if (!parsePackCatalog(body.data(), body.size(), list, &reason)) {
        TIN_LOGW("ZK:", "server catalog rejected: %s", reason.c_str());
        return;
    }
    if (!hasDistinctPackIds(list)) return;
    const std::string stored = m_absolutePacksRoot + kServerCatalog;
    if (!tin::writeFileAtomically(stored, body.data(), body.size())) {
        TIN_LOGW("ZK:", "server catalog not stored at %s; the stored one stays", stored.c_str());
        return;
    }
    // Written after the catalog. If the app stops in between, old validators stand beside the new
    // catalog and the next check can fetch the body again; the other order could earn a 304 for a
    // catalog that was never stored.
    storeCatalogValidators(response);
    for (PackInfo& entry : list) entry.isServerPack = true;
    // Compares with the old m_serverPacks, so it must run before the assignment below.
    retireDroppedPacks(list);
    m_serverPacks = list;
    TIN_LOGI("ZK:", "server catalog stored: %zu packs", m_serverPacks.size());
    // Announced once m_serverPacks is replaced, so that a listener reading getServerPacks() finds
    // the accepted list.
    announceServerBookChange(ServerBookChange(ServerBookChange::What::CatalogAccepted));
    requestMissingLogos(list);
}

void PackManager::requestMissingLogos(const std::vector<PackInfo>& list) {
    std::set<std::string> asked;
    const std::vector<bool> shelf = shelfPlaces(list);
    // The index picks the entry's place in `shelf` and also gives a pack without a PackId a key of
    // its own for admitPack: -1 for entry 0, -3 for entry 2. Such keys cannot meet a PackId, which
    // is above 0 there.
    for (size_t j = 0; j < list.size(); ++j) {
        const PackInfo& entry = list[j];
        if (!shelf[j]) continue;
        // The name comes from the catalog and is joined to both the logo folder and a URL, so it
        // is tested before either use.
        if (!isPlainLogoName(entry.logoFile)) {
            TIN_LOGW("ZK:", "logo name \"%s\" of pack \"%s\" is not a plain file name; not fetched",
                     entry.logoFile.c_str(), entry.packName.c_str());
            continue;
        }
        // Packs may share a logo. Once it is asked for, later packs naming it neither queue it
        // again nor take a place among the admitted packs.
        if (asked.count(entry.logoFile)) continue;
        const std::string stored = m_packsLogoDir + entry.logoFile;
        // A stored logo is current when the catalog gives no version or the recorded one is equal.
        // With "3" in the catalog and "2" or nothing recorded, it is fetched again.
        if (tin::FileUtils::getInstance()->isFileExist(stored) &&
            (entry.logoVersion.empty() || storedVersion(stored) == entry.logoVersion))
            continue;
        if (m_backoff.isWaiting(logoKey(entry.logoFile), now())) {
            ++m_summary.putOff;
            continue;
        }
        // A pack without a PackId is still one pack among the limit's.
        if (!m_downloads.admitPack(entry.packId > 0 ? entry.packId : -1 - static_cast<long long>(j)))
            continue;
        asked.insert(entry.logoFile);
        downloadServerPackLogo(entry.logoFile, entry.logoVersion);
    }
    if (size_t refused = m_downloads.takeRefusedPacks()) {
        TIN_LOGW("ZK:",
                 "logos of %zu server packs left for the next launch (files of at most %zu packs per launch)",
                 refused, PackDownloadQueue::kMaxPacks);
    }
}

// Through this launch's download limits; the answer goes to this logo's own handler.
void PackManager::downloadServerPackLogo(const std::string& logo, const std::string& version) {
    // Tested here as well, since this function is public and can be called without the checks of
    // requestMissingLogos.
    if (!isPlainLogoName(logo)) return;
    std::weak_ptr<PackManager*> self = m_self;
    // The version becomes part of the URL: logo "a.png" of version "3" is asked for as
    // "a.png?v=3", so a new version has a different address from the old one.
    m_downloads.add(
        kTagDownloadPackLogo + logo,
        tin::joinUrl(tin::getContentServerBaseUrl(),
                     std::string(kServerLogoPath) + logo + (version.empty() ? "" : "?v=" + version)),
        [self, logo, version](tin::HttpClient*, tin::HttpResponse* response) {
            std::shared_ptr<PackManager*> manager = self.lock();
            if (manager && response) (*manager)->finishedDownloadServerPackLogo(logo, version, response);
        });
}

void PackManager::finishedDownloadServerPackLogo(const std::string& name, const std::string& version,
                                                 tin::HttpResponse* response) {
    if (!response->isSucceed()) {
        TIN_LOGI("ZK:", "request %s%s failed (status %ld): %s", kTagDownloadPackLogo, name.c_str(),
                 response->getResponseCode(), response->getErrorBuffer().c_str());
        noteFailure(logoKey(name), response);
    } else {
        storeLogo(name, version, response->getResponseData());
    }
    // Reached after a stored, a rejected and a failed logo alike, because any of these answers may
    // be the last one the summary waits for.
    downloadsSettled();
}

void PackManager::storeLogo(const std::string& name, const std::string& version,
                            const std::vector<char>& body) {
    int width = 0;
    int height = 0;
    // The transfer succeeded, but an unusable body still counts as a failure. The back-off records
    // it, and requestMissingLogos puts the logo off for as long as the wait lasts.
    if (!tin::Image::readSize(body.data(), body.size(), &width, &height)) {
        TIN_LOGW("ZK:", "logo %s rejected: the body (%zu bytes) is not a PNG or JPEG picture", name.c_str(),
                 body.size());
        ++m_summary.failed;
        m_backoff.failed(logoKey(name), now());
        return;
    }
    // Told by the header alone: the shelf never decodes what it would not show.
    if (width > kMaxLogoSide || height > kMaxLogoSide) {
        TIN_LOGW("ZK:", "logo %s rejected: %dx%d, more than %d pixels on a side", name.c_str(), width, height,
                 kMaxLogoSide);
        ++m_summary.failed;
        m_backoff.failed(logoKey(name), now());
        return;
    }
    const std::string path = m_packsLogoDir + name;
    if (!tin::writeFileAtomically(path, body.data(), body.size())) return;
    ++m_summary.stored;
    m_backoff.succeeded(logoKey(name));
    // The version follows the picture. If the app stops in between, the new picture keeps the old
    // version and is merely fetched again; the other order could mark an old picture as current.
    if (!version.empty()) {
        tin::writeFileAtomically(path + ".version", version + "\n");
    } else if (tin::FileUtils::getInstance()->isFileExist(path + ".version")) {
        // A version left from the previous picture would be taken for this one's, so it is
        // removed.
        tin::FileUtils::getInstance()->removeFile(path + ".version");
    }
    // The PackId is passed as 0 because a logo is known by its name and may belong to several
    // packs.
    announceServerBookChange(ServerBookChange(ServerBookChange::What::LogoStored, 0, name));
}
