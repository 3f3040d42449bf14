/*
 * Checks where the pack manager puts pack files, when it creates folders, and how it builds its
 * pack list from the local catalog and a stored server one. The tests run against the real file
 * system below the fixture's writable directory and compare the returned paths with literal ones.
 * Two kinds of path recur: relative ones starting with "TintaroPacks/", which name bundled assets,
 * and absolute ones below the writable directory. Catalog tests store a document first and then
 * relaunch, because a launch is what reads it. Pack numbers in path calls start at 1, whereas
 * getPackInfo() takes an index from 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Model/PictureProgress.h"
#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "engine/platform/FileUtils.h"

namespace {

using tintest::catalogDocument;
using tintest::fileExists;

class PackPathsTest : public tintest::PackFixture {};

// Sorted because directory_iterator gives no guaranteed order, and callers compare two listings
// with ==. Only names directly inside the folder are listed, and a folder that does not exist
// makes the iterator throw.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// False for a missing path as well as for a plain file, so a false result alone does not prove
// that nothing is there.
bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Two digits are a minimum width, not a limit: 9 is padded to L09, while 100 keeps its three
// digits.
TEST_F(PackPathsTest, PictureFileNamesHaveTwoDigitsUpTo99) {
    const std::pair<int, const char*> cases[] = {
        {0, "L00_picture.png"},  {1, "L01_picture.png"},  {9, "L09_picture.png"},    {10, "L10_picture.png"},
        {12, "L12_picture.png"}, {99, "L99_picture.png"}, {100, "L100_picture.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(PackManager::pictureFileName(c.first, "picture.png"), c.second);
}

TEST_F(PackPathsTest, PathsBelowTheRelativeAndTheAbsoluteRoot) {
    PackManager* packs = PackManager::getInstance();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->getWritablePath(), writable);
    EXPECT_EQ(packs->getRelativePacksRoot(), "TintaroPacks/");
    EXPECT_EQ(packs->getAbsolutePacksRoot(), packsRoot());
    EXPECT_EQ(packs->getPacksLogoDir(), logoDir());
    EXPECT_TRUE(isDirectory(packsRoot()));
    EXPECT_TRUE(isDirectory(logoDir()));

    // The last flag picks the root: false gives the relative asset path, true the same tail behind
    // the writable directory. The pack number is never padded, but the picture number is, so pack
    // 3 and picture 1 give Pack3/L01.
    EXPECT_EQ(packs->getPackPicturePath(3, 1, false), "TintaroPacks/Pack3/L01_picture.png");
    EXPECT_EQ(packs->getPackHistoryLogoPath(3, 12, true),
              writable + "TintaroPacks/Pack3/L12_history_logo.png");
    EXPECT_EQ(packs->getPackHistoryPicturePath(12, 10, false), "TintaroPacks/Pack12/L10_history_picture.png");
    EXPECT_EQ(packs->getPackHistoryPicturePath(12, 9, true),
              writable + "TintaroPacks/Pack12/L09_history_picture.png");
    EXPECT_EQ(packs->getPackPath(1, false), "TintaroPacks/Pack1/");
    EXPECT_EQ(packs->getPath(4, 2, true, "x.png"), packsRoot() + "Pack4/L02_x.png");
}

TEST_F(PackPathsTest, AnyPathOfAPackCreatesItsWritableFolder) {
    PackManager* packs = PackManager::getInstance();
    const std::vector<std::function<std::string(bool)>> requests = {
        [&](bool w) { return packs->getPackPath(7, w); },
        [&](bool w) { return packs->getPath(7, 1, w, "any.png"); },
        [&](bool w) { return packs->getPackPicturePath(7, 2, w); },
        [&](bool w) { return packs->getPackHistoryPicturePath(7, 3, w); },
        [&](bool w) { return packs->getPackHistoryLogoPath(7, 4, w); },
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        // The folder has to appear even when the flag is false and the returned path is a relative
        // one that does not point into it.
        for (bool writableFlag : {false, true}) {
            // Removed before each of the ten rounds (five requests, two flags), since a folder
            // left by the previous request would let the next one pass without creating anything.
            tin::FileUtils::getInstance()->removeDirectory(packsRoot() + "Pack7");
            ASSERT_FALSE(isDirectory(packsRoot() + "Pack7"));
            requests[i](writableFlag);
            EXPECT_TRUE(isDirectory(packsRoot() + "Pack7"))
                << "request " << i << " writable " << writableFlag;
        }
    }
}

// The pure getters give the very paths of the creating ones; reading a
// pack's files (its paths, its preload list, its picture count, a picture's
// progress settled) leaves no folder behind, and the first progress written
// makes the folder it goes in.
TEST_F(PackPathsTest, ReadingAPackMakesNoFolderAndWritingProgressMakesIt) {
    PackManager* packs = PackManager::getInstance();
    const std::string folder = packsRoot() + "Pack2";
    // Pairs a getter that only composes a path with the one that also creates the folder; both get
    // the same pack, picture and flag.
    struct Twin {
        std::function<std::string(bool)> pure, creating;
    };
    const Twin twins[] = {
        {[&](bool w) { return packs->packFolderPath(2, w); },
         [&](bool w) { return packs->getPackPath(2, w); }},
        {[&](bool w) { return packs->filePath(2, 11, w, "any.png"); },
         [&](bool w) { return packs->getPath(2, 11, w, "any.png"); }},
        {[&](bool w) { return packs->filePath(2, 3, w, PackManager::kPictureRole); },
         [&](bool w) { return packs->getPackPicturePath(2, 3, w); }},
        {[&](bool w) { return packs->filePath(2, 4, w, PackManager::kHistoryPictureRole); },
         [&](bool w) { return packs->getPackHistoryPicturePath(2, 4, w); }},
        {[&](bool w) { return packs->filePath(2, 5, w, PackManager::kHistoryLogoRole); },
         [&](bool w) { return packs->getPackHistoryLogoPath(2, 5, w); }},
    };
    for (const Twin& twin : twins) {
        for (bool writableFlag : {false, true}) {
            // The pure getter must run first: once its twin has run, the folder exists and the
            // check for its absence would say nothing about the pure one.
            const std::string pure = twin.pure(writableFlag);
            EXPECT_FALSE(isDirectory(folder)) << pure;
            EXPECT_EQ(pure, twin.creating(writableFlag));
            // Restores the missing folder for the next round, and after the last one for the
            // listing taken below.
            tin::FileUtils::getInstance()->removeDirectory(folder);
        }
    }

    // Taken while Pack2 is absent. Comparing the whole listing also catches a stray folder made
    // for another pack, such as pack 4, whose picture count is read below.
    const std::vector<std::string> before = entriesOf(packsRoot());
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"preload list",
         [&] {
             std::vector<std::string> out;
             // Starting at picture 1, the list covers pictures 1 to 4. Pictures 1 and 2 have
             // neither a thumbnail nor line art here, so they are skipped and two paths remain.
             packs->getLoadPath(2, 1, out);
             EXPECT_EQ(out.size(), 2u);  // the line art of pictures 3 and 4
         }},
        {"picture count of a pack without one", [&] { EXPECT_EQ(packs->getPictureCount(4), 6); }},
        {"progress settled", [&] { PictureProgress(2, 1).settle(); }},
        {"progress paths",
         [&] { EXPECT_EQ(PictureProgress(2, 1).logoPath(), folder + "/L01_history_logo.png"); }},
    };
    for (const auto& [what, read] : reads) {
        read();
        EXPECT_EQ(entriesOf(packsRoot()), before) << what;
    }

    PictureProgress::Contents contents;
    contents.picture = {1, 2, 3};
    contents.logo = {4, 5};
    ASSERT_TRUE(PictureProgress(2, 1).write(contents));
    EXPECT_TRUE(isDirectory(folder));
    // The expected strings are built from C literals, which end at the first zero byte, so the
    // sample contents must not contain a zero.
    EXPECT_EQ(tintest::readBytes(folder + "/L01_history_picture.png"), std::string("\x01\x02\x03"));
    EXPECT_EQ(tintest::readBytes(folder + "/L01_history_logo.png"), std::string("\x04\x05"));
}

TEST_F(PackPathsTest, FiveLocalPacksThenTwoStoredServerPacksOnTheNextLaunch) {
    PackManager* packs = PackManager::getInstance();
    ASSERT_EQ(packs->getPacks().size(), 5u);
    for (const PackInfo& entry : packs->getPacks()) EXPECT_FALSE(entry.isServerPack) << entry.packName;
    EXPECT_EQ(packs->getPackInfo(0)->packName, "Farm");
    EXPECT_EQ(packs->getPackInfo(0)->logoFile, "farm.png");
    EXPECT_EQ(packs->getPackInfo(0)->packId, 1);
    EXPECT_EQ(packs->getPackInfo(0)->itemsCount, 6);
    // The entry keeps the raw 0, while getPictureCount(4) answers 6 for this same pack; the
    // default is applied there and not in the list.
    EXPECT_EQ(packs->getPackInfo(3)->itemsCount, 0);  // no "ItemsCount"
    EXPECT_EQ(packs->getPackInfo(4)->logoFile, "");   // no "Logo"
    EXPECT_TRUE(packs->getServerPacks().empty());

    storeServerCatalog(catalogDocument({{"Dinos", "dinos.png"}, {"Cars", "cars.png"}}));
    // The pointer is taken again from relaunch(), so the checks below look at the manager that
    // read the newly stored catalog.
    packs = relaunch();
    ASSERT_EQ(packs->getPacks().size(), 7u);
    // Server packs are appended behind the local ones: indexes 0 to 4 stay local, 5 and 6 are the
    // stored ones.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(packs->getPackInfo(i)->isServerPack, i >= 5) << i;
    EXPECT_EQ(packs->getPackInfo(5)->packName, "Dinos");
    EXPECT_EQ(packs->getPackInfo(6)->logoFile, "cars.png");
    EXPECT_EQ(packs->getServerPacks().size(), 2u);
    EXPECT_EQ(packs->getLocalPacks().size(), 5u);
    // A server pack's line art is looked for below the writable directory,
    // in the folder of its PackId.
    EXPECT_EQ(packs->getPackPicturePath(6, 1, packs->getPackInfo(5)->isServerPack),
              packsRoot() + "ServerPack101/L01_picture.png");
}

// With five packs the valid indexes are 0 to 4, so 5 is the first one past the end and callers
// must be ready for null.
TEST_F(PackPathsTest, GetPackInfoIsNullOutsideTheList) {
    PackManager* packs = PackManager::getInstance();
    EXPECT_EQ(packs->getPackInfo(-1), nullptr);
    EXPECT_EQ(packs->getPackInfo(5), nullptr);
    EXPECT_EQ(packs->getPackInfo(1 << 30), nullptr);
    EXPECT_NE(packs->getPackInfo(4), nullptr);
}

TEST_F(PackPathsTest, AStoredServerCatalogThatIsNotACatalogAddsNothing) {
    // The last body is a well-formed property list holding just an empty array, so parsing without
    // error is not enough to be accepted.
    const char* bodies[] = {"", "<html>busy</html>", "<plist version=\"1.0\"><array/></plist>"};
    for (const char* body : bodies) {
        storeServerCatalog(body);
        EXPECT_EQ(relaunch()->getPacks().size(), 5u) << body;
    }
}

TEST_F(PackPathsTest, LoadPathsPreferThumbnailsThenLineArt) {
    PackManager* packs = PackManager::getInstance();
    // Pack 2: thumbnails of pictures 1 and 2, line art (assets) of 3, 4 and 5.
    for (int i : {1, 2}) {
        // Asking for the path also creates the Pack2 folder the file goes into. The text "thumb"
        // is no image, which shows that the file's presence alone decides the choice.
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
            "thumb", packs->getPackHistoryLogoPath(2, i, true)));
    }
    // The entry already in the vector must survive: getLoadPath() appends and never clears, so
    // callers that reuse a vector clear it themselves.
    std::vector<std::string> out{"kept"};
    packs->getLoadPath(2, 1, out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", packsRoot() + "Pack2/L01_history_logo.png",
                                             packsRoot() + "Pack2/L02_history_logo.png",
                                             "TintaroPacks/Pack2/L03_picture.png",
                                             "TintaroPacks/Pack2/L04_picture.png"}));

    out.clear();
    packs->getLoadPath(2, 4, out);  // 4, 5 exist; 6, 7 do not
    EXPECT_EQ(out, (std::vector<std::string>{"TintaroPacks/Pack2/L04_picture.png",
                                             "TintaroPacks/Pack2/L05_picture.png"}));

    out.clear();
    packs->getLoadPath(5, 1, out);  // the last entry of five
    EXPECT_EQ(out, (std::vector<std::string>{"TintaroPacks/Pack5/L01_picture.png"}));

    // No entry for pack 6: nothing, even where a thumbnail exists.
    ASSERT_TRUE(
        tin::FileUtils::getInstance()->writeStringToFile("thumb", packs->getPackHistoryLogoPath(6, 1, true)));
    out.clear();
    // Pack numbers 6 and 0 lie just outside the valid 1 to 5. As neither call clears the vector,
    // one check for emptiness covers both.
    packs->getLoadPath(6, 1, out);
    packs->getLoadPath(0, 1, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(PackPathsTest, CreateDirectoryMakesOneLevelOpenToAll) {
    const std::string fresh = writable + "Tintaro";
    EXPECT_TRUE(PackManager::createDirectory(fresh.c_str()));
    struct stat info;
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask drops the file type bits. Full 0777 must hold whatever the process umask is; under
    // the common 022, a plain mkdir with mode 0777 would leave 0755.
    EXPECT_EQ(info.st_mode & 0777, 0777u);
    EXPECT_TRUE(PackManager::createDirectory(fresh.c_str()));  // already there
    // A missing parent is a failure, not something to create on the way, and the next check
    // confirms that no half-made path remains.
    EXPECT_FALSE(PackManager::createDirectory((writable + "missing/child").c_str()));
    EXPECT_FALSE(isDirectory(writable + "missing"));
    ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile("x", writable + "plain"));
    EXPECT_FALSE(PackManager::createDirectory((writable + "plain").c_str()));  // a file is in the way
    EXPECT_FALSE(PackManager::createDirectory(""));
    EXPECT_FALSE(PackManager::createDirectory(nullptr));
}

// The count is a constant that does not depend on the folder: a path that does not exist and an
// empty one also give 6.
TEST_F(PackPathsTest, EveryPackHasSixPictures) {
    EXPECT_EQ(PictureManager::getImgFileCount("TintaroPacks/Pack1"), 6);
    EXPECT_EQ(PictureManager::getImgFileCount("/no/such/folder"), 6);
    EXPECT_EQ(PictureManager::getImgFileCount(""), 6);
}

// Points the fixture at an asset folder that does not exist, so the manager starts without a local
// catalog.
class MissingLocalCatalogTest : public tintest::PackFixture {
protected:
    std::string assets() const override { return "no_such_assets"; }
};

// A missing local catalog leaves an empty list instead of stopping the launch, and the stored
// server pack then takes index 0, where a local pack would otherwise be.
TEST_F(MissingLocalCatalogTest, OnlyTheStoredServerPacksAreListed) {
    EXPECT_TRUE(PackManager::getInstance()->getPacks().empty());
    EXPECT_EQ(PackManager::getInstance()->getPackInfo(0), nullptr);
    storeServerCatalog(catalogDocument({{"Dinos", "dinos.png"}}));
    PackManager* packs = relaunch();
    ASSERT_EQ(packs->getPacks().size(), 1u);
    EXPECT_TRUE(packs->getPackInfo(0)->isServerPack);
}

}  // namespace
