#pragma once
// Where pack files live and what the pack catalog says.
//
// Two roots hold pack files: the relative root "TintaroPacks/" (the packs
// among the assets, found through the search paths; also the form the
// render target's save takes, which writes below the writable directory)
// and the absolute root, the writable directory + "TintaroPacks/" (progress
// pictures, thumbnails, server packs, the stored server catalog, the logo
// folder "PacksLogo/"). Local pack n is the folder "Pack<n>/" below either
// root; a server pack lives in "ServerPack<PackId>/", whatever its place on
// the shelf, so a game with one more local book, or a catalog that moves a
// pack, leaves every server pack's progress where it was. Picture i of a
// pack has the files "L0<i>_<role>" (i <= 9) or "L<i>_<role>".
//
// The pack list holds the local catalog's entries, then those of the server
// catalog an earlier launch stored. Packs are numbered from 1, the list from
// 0: pack n is entry n - 1. The writable book "My pages" is not in the list:
// it has the fixed pack number kMyPagesPack (getPackInfo knows it), so it
// moves no other pack's number and keeps its own whatever the catalogs hold;
// the shelf shows it between the local and the server books. It keeps its
// pages in "MyPages/" (Model/MyPagesStore.h); position n of that book is its
// n-th stored slot.
//
// Once per launch checkServerPackUpdateInfo() asks the content server for
// its catalog; an answer that keeps every known server pack in place is
// stored for the next launch and the logos it names are fetched. The pack
// list of the running launch never changes. Whatever may change what a
// server book shows (a catalog accepted, a pack retired, a logo or picture
// stored) is announced as a ServerBookChange (Model/ServerBookChange.h).
//
// Main-loop thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Model/DownloadBackoff.h"
#include "Model/MyPagesStore.h"
#include "Model/ServerPictureWorker.h"
#include "Model/TNPackDownloads.h"
#include "Model/TNPackInfo.h"
#include "Model/TNPictureManager.h"
#include "engine/base/Ref.h"

namespace tin {
class HttpClient;
class HttpResponse;
}  // namespace tin

class PackManager : public tin::Ref {
public:
    static constexpr const char* kPacksFolder = "TintaroPacks";
    static constexpr const char* kLocalCatalog = "LocalPacksInfo.plist";
    static constexpr const char* kServerCatalog = "ServerPacksInfo.plist";
    // Older versions wrote the catalog's body there before reading it; a
    // copy a crash left behind is removed by the next check.
    static constexpr const char* kTempPrefix = "temp";
    // Beside the stored catalog: the ETag and Last-Modified it came with.
    static constexpr const char* kValidatorsSuffix = ".validators";
    static constexpr const char* kLogoFolder = "PacksLogo";
    static constexpr const char* kServerPackFolder = "ServerPack";
    // Present once the server packs' folders are keyed on their PackId.
    static constexpr const char* kLayoutMarker = "PacksLayout";
    static constexpr const char* kPictureRole = "picture.png";
    static constexpr const char* kHistoryPictureRole = "history_picture.png";
    static constexpr const char* kHistoryLogoRole = "history_logo.png";

    static constexpr const char* kTagCheckPacksUpdateInfo = "HttpRequestTag_CheckPacksUpdateInfo";
    static constexpr const char* kTagDownloadPackLogo = "HttpRequestTag_DownloadPackLogo_";
    static constexpr const char* kServerCatalogPath = "/tintaro_coralwisp/live/ServerPacksInfo.plist";
    static constexpr const char* kServerLogoPath = "/tintaro_coralwisp/live/packs_logo/";
    // Pictures of a server pack: kServerPicturesPath + PackId + "/" + picture file name.
    static constexpr const char* kServerPicturesPath = "/tintaro_coralwisp/live/packs/";
    static constexpr const char* kTagDownloadPackPicture = "HttpRequestTag_DownloadPackPicture_";
    static constexpr int kMaxPictures = 60;
    // The pack number of My pages, beyond any catalog's place.
    static constexpr int kMyPagesPack = 1000;
    // The largest logo the shelf shows, on either side; a larger one is refused.
    static constexpr int kMaxLogoSide = 1024;
    // Server books on the shelf at once (the shelf's own limit).
    static constexpr size_t kMaxShelfBooks = 64;
    // A catalog file larger than one body the HTTP client takes is not read.
    static constexpr size_t kMaxCatalogBytes = 4u << 20;

    // Created on first use: roots set up, the local catalog and the stored
    // server catalog read.
    static PackManager* getInstance();
    // Drops the singleton (the next getInstance() reads everything afresh,
    // as a new launch would). For tests and the runner's shutdown;
    // completions of requests still in flight are then ignored.
    static void destroyInstance();

    // --- roots and paths -------------------------------------------------
    // Sets the roots from `folderName` and creates the absolute root and
    // the logo folder when missing.
    void setPacksRootPath(const std::string& folderName);
    // "ServerPack<PackId>/" for a server pack with a PackId above 0,
    // "Pack<pack>/" for any other.
    std::string packFolderName(int pack) const;
    static std::string serverPackFolderName(int packId);
    // (writable ? absolute : relative root) + packFolderName(pack), with no
    // side effect: for callers that only read or test a file of the pack (the
    // page browser, a check for progress, the shelf's preload list), so that
    // looking at a book leaves no folder behind.
    std::string packFolderPath(int pack, bool writable) const;
    // packFolderPath(pack, writable) + the file name of `picture` and `role`;
    // no side effect either.
    std::string filePath(int pack, int picture, bool writable, const std::string& role) const;
    // packFolderPath(pack, writable), after creating the folder in the
    // absolute root whatever `writable` says: whoever writes a file of the
    // pack asks for this one, so that the folder exists before the file.
    std::string getPackPath(int pack, bool writable);
    // getPackPath(pack, writable) + the file name of `picture` and `role`
    // (the pack's writable folder is created, as by getPackPath).
    std::string getPath(int pack, int picture, bool writable, const std::string& role);
    std::string getPackPicturePath(int pack, int picture, bool writable);
    std::string getPackHistoryPicturePath(int pack, int picture, bool writable);
    std::string getPackHistoryLogoPath(int pack, int picture, bool writable);
    // "L0%d_%s" for picture <= 9, "L%d_%s" otherwise.
    static std::string pictureFileName(int picture, const std::string& role);

    // --- catalog -----------------------------------------------------------
    // Entry `index` of the pack list (pack index - 1), or null when out of
    // range; kMyPagesPack - 1 gives My pages' entry. Valid as long as the
    // manager (the list never changes).
    const PackInfo* getPackInfo(int index) const;
    // Appends the files to preload for pictures firstPicture .. firstPicture
    // + 3 of `pack`: each picture's thumbnail when it has one, else its line
    // art when that exists. Nothing when the pack has no entry. Not a pure
    // getter: each thumbnail it lists is EVICTED from the texture cache (so
    // that one rewritten since the last visit loads afresh, not the cached
    // old one), and each picture's progress is settled first (a save cut
    // short is finished or undone, so the thumbnail listed is a whole one).
    // It creates no folder.
    void getLoadPath(int pack, int firstPicture, std::vector<std::string>& out);

    // Reads the local catalog (through the search paths) and appends its
    // entries to the pack list. False when it is missing or lists no packs.
    bool setupLocalPacksInfo(const std::string& file);
    // Reads the stored server catalog below the absolute root and appends
    // its entries (marked as server packs) after the local ones. False when
    // none is stored (the first launch) or it lists no packs.
    bool setupServerPacksInfo(const std::string& file);
    // Parses one catalog file into `out` (emptied first). False, with a
    // logged reason, when the file is missing, not a catalog or lists no packs.
    static bool setupPacksInfo(const std::string& path, std::vector<PackInfo>& out);

    int myPagesPack() const { return kMyPagesPack; }
    static bool isMyPagesPack(int pack) { return pack == kMyPagesPack; }
    // The store of My pages' files ("<absolute root>MyPages/").
    MyPagesStore myPages() const;
    // The picture shown at `position` (from 1) of `pack`'s book: the position
    // itself, except in My pages, where it is the slot of its position-th
    // page (0 past its last page).
    int pictureAt(int pack, int position) const;

    const std::vector<PackInfo>& getPacks() const { return m_packs; }
    const std::vector<PackInfo>& getLocalPacks() const { return m_localPacks; }
    const std::vector<PackInfo>& getServerPacks() const { return m_serverPacks; }
    const std::string& getRelativePacksRoot() const { return m_relativePacksRoot; }
    const std::string& getWritablePath() const { return m_writablePath; }
    const std::string& getAbsolutePacksRoot() const { return m_absolutePacksRoot; }
    const std::string& getPacksLogoDir() const { return m_packsLogoDir; }

    // Creates the last component of `path` with permissions 0777 (the
    // parent must exist). True when it was created or already existed.
    static bool createDirectory(const char* path);

    // --- content server check -------------------------------------------
    // What one request's answer goes to, bound when the request is made to
    // what it fetches (the catalog, one logo by its name, picture 3 of pack 101). The
    // tag only names the request in the log.
    using Answer = std::function<void(tin::HttpResponse* response)>;
    // Asks the content server (Model/ContentServer.h) for its catalog;
    // returns at once. A check started while an earlier one waits for its
    // answer replaces it: the earlier answer is dropped when it comes.
    void checkServerPackUpdateInfo();
    // A GET of `url` tagged `tag`; `answer` gets the response, failed
    // transfers too, unless the manager is gone by then.
    void httpRequest(const std::string& tag, const std::string& url, Answer answer,
                     const std::vector<std::string>& headers = std::vector<std::string>());
    // Parses the catalog's bytes once; a catalog that keeps every known server
    // pack by PackId is stored byte for byte, and the logos not stored yet are
    // asked for. Anything else leaves the stored catalog as it was.
    void finishedCheckServerPackUpdateInfo(tin::HttpResponse* response);
    // Asks for logo `logo` of `version` ("" for none).
    void downloadServerPackLogo(const std::string& logo, const std::string& version = "");
    // Stores logo `logo` when the body is a PNG or JPEG picture of a size the shelf shows.
    void finishedDownloadServerPackLogo(const std::string& logo, const std::string& version,
                                        tin::HttpResponse* response);
    // Packs the catalog accepted in this launch no longer lists: what was
    // asked for them is dropped when it comes, and nothing more is asked.
    bool isRetired(int packId) const { return m_retired.count(packId) != 0; }

    // --- server pack pictures -----------------------------------------------
    // The pictures of pack `pack`: its "ItemsCount" when within 1 ..
    // kMaxPictures. Otherwise 0 for a server pack (refused: no book, no
    // download; logged) and PictureManager's six for a local one (logged).
    int getPictureCount(int pack);
    // A local pack, or a server pack whose every picture is stored.
    bool isPackReady(int pack);
    // Queues the pictures of every server pack that are not stored yet (the
    // catalog check's last step, whatever its outcome).
    void downloadServerPackPictures();
    // Queues the missing pictures of one server pack before the others (its
    // book was tapped). Pictures that failed in this launch wait for the next.
    void requestServerPackPictures(int pack);
    // Stores one picture once ServerPicture accepts the body.
    // Hands the body to the worker, which stores it at `target` (the picture,
    // or its update waiting for the next launch) with `version` recorded.
    void finishedDownloadServerPackPicture(int packId, int picture, tin::HttpResponse* response,
                                           const std::string& target, const std::string& version,
                                           const std::string& compareWith);
    std::string storedServerPicturePath(int packId, int picture) const;
    // How many of a server pack's pictures are stored (the "n of m" of its book).
    int storedPictureCount(int pack);
    // The clock the back-off reads (seconds since the epoch); nullptr goes
    // back to the system's. For tests.
    static void setClock(int64_t (*clock)());
    // The worker's verdict on one downloaded picture (main-loop thread).
    void pictureChecked(int packId, int picture, const std::string& target,
                        const ServerPictureWorker::Result& result);
    // The version recorded beside a stored file ("<path>.version"; its first
    // word), "" when none is.
    static std::string storedVersion(const std::string& path);
    // Where the update of a stored picture waits: beside it, ".next" before its extension.
    static std::string nextPicturePath(const std::string& stored);
    const PackDownloadQueue& getDownloads() const { return m_downloads; }
    // The entries of the local catalog: the shelf's local books, packs 1 to this.
    // My pages is not among them.
    int localPackCount() const;

private:
    PackManager();
    ~PackManager() override;

    // Devices that stored server packs in "Pack<n>/" by their place after the
    // local packs get them moved into their "ServerPack<PackId>/" folders,
    // progress and all, once; the marker file says it was done.
    void migrateServerPackFolders();
    // At launch, with the stored catalog read: the folders of server packs it
    // no longer lists (retired), and logos it no longer names, are removed;
    // updates of pictures downloaded by an earlier launch take their place,
    // the child's progress on a picture whose outlines changed set aside.
    void removeRetiredServerFiles();
    void applyPictureUpdates();
    void storeCatalogValidators(tin::HttpResponse* response);
    void storeLogo(const std::string& name, const std::string& version, const std::vector<char>& body);
    // The answer to the catalog request of the check `check` stands for.
    void catalogAnswered(const std::weak_ptr<int>& check, tin::HttpResponse* response);
    bool hasDistinctPackIds(const std::vector<PackInfo>& list) const;
    // The packs `list` drops from the known ones, from now on retired.
    void retireDroppedPacks(const std::vector<PackInfo>& list);
    void requestMissingLogos(const std::vector<PackInfo>& list);
    // The refusal of a server pack whose "ItemsCount" is out of range, logged once.
    bool hasValidPictureCount(const PackInfo& entry);
    // Queues the missing pictures of one server catalog entry.
    void queueMissingPictures(const PackInfo& entry, bool urgent);
    std::string serverPictureUrl(const PackInfo& entry, int picture) const;

    std::vector<PackInfo> m_packs;
    PackInfo m_myPagesEntry;
    std::vector<PackInfo> m_localPacks;
    std::vector<PackInfo> m_serverPacks;
    std::string m_relativePacksRoot;
    std::string m_writablePath;
    std::string m_absolutePacksRoot;
    std::string m_packsLogoDir;
    // Completions hold this weakly: once the manager is gone they do nothing.
    std::shared_ptr<PackManager*> m_self;
    PackDownloadQueue m_downloads;    // this launch's logo and picture downloads
    std::set<std::string> m_refused;  // packs whose refusal was logged
    static int64_t now();
    std::vector<bool> shelfPlaces(const std::vector<PackInfo>& list);
    static std::string pictureKey(int packId, int picture);
    static std::string logoKey(const std::string& logo);
    void noteFailure(const std::string& key, tin::HttpResponse* response);
    std::string whenAgain(const std::string& key) const;
    // Logs this launch's summary once nothing asked for is still under way.
    void downloadsSettled();

    struct Summary {
        int stored = 0;
        int failed = 0;
        int putOff = 0;
    };
    Summary m_summary;
    std::set<std::string> m_putOff;
    DownloadBackoff m_backoff;
    int m_checksPending = 0;
    bool m_checkSettled = false;  // the check's own pass over the packs is done
    bool m_summaryLogged = false;
    bool m_serverCatalogRead = false;  // the stored server catalog was read whole
    // The check under way: its catalog request holds it weakly, so a
    // second check makes the first one's answer void.
    std::shared_ptr<int> m_check;
    std::set<int> m_retired;
    std::unique_ptr<ServerPictureWorker> m_pictureChecks = std::make_unique<ServerPictureWorker>();
};
