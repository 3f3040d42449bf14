// Where a server pack's files live: a folder named by its PackId, so its
// progress stays with it whatever its place on the shelf, and devices that
// stored server packs by their place get them moved, progress and all.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using tintest::catalogDocument;
using tintest::fileExists;
using tintest::readBytes;
using Files = std::map<std::string, std::string>;  // path below the packs root -> bytes

class PackLayoutTest : public tintest::PackFixture {
protected:
    // Creates the folder of each file first, cut from the path at its last slash. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void put(const Files& files) {
        for (const auto& file : files) {
            const std::string path = packsRoot() + file.first;
            tin::FileUtils::getInstance()->createDirectories(path.substr(0, path.rfind('/')));
            ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(file.second, path)) << path;
        }
    }
    // Every file below the packs root but the stored catalog and the marker.
    Files tree(const std::string& folder = "") {
        // The folder is "" or ends in a slash, and names are joined to it directly. The recursion
        // passes the longer prefix down, so keys from below are already full paths under the packs
        // root and merge without clashes.
        Files found;
        tin::FileUtils* files = tin::FileUtils::getInstance();
        for (const std::string& name : files->listFiles(packsRoot() + folder)) {
            const std::string path = folder + name;
            if (files->isDirectoryExist(packsRoot() + path)) {
                const Files below = tree(path + "/");
                found.insert(below.begin(), below.end());
            } else if (name != "ServerPacksInfo.plist" && name != "PacksLayout") {
                found[path] = readBytes(packsRoot() + path);
            }
        }
        return found;
    }
    // Swaps the shipped books, as a game update would. The tests call relaunch() afterwards, so
    // that a new manager reads them.
    void useAssets(const std::string& folder) {
        tin::FileUtils::getInstance()->setResourceRoot(tintest::kContentData + folder);
    }
};

TEST_F(PackLayoutTest, AServerPackKeepsItsFolderWhateverItsPlaceOnTheShelf) {
    storeServerCatalog(catalogDocument({{"Dinos", "d.png"}, {"Cars", "c.png"}}));  // PackIds 101, 102
    PackManager* packs = relaunch();
    // With five local books Cars is pack 7. The progress is written through the path the manager
    // gives, and both forms of that path are checked below: the full one, and the one relative to
    // the writable folder.
    ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
        "cars progress", packs->getPackHistoryPicturePath(7, 2, true)));
    EXPECT_EQ(packs->getPackHistoryPicturePath(7, 2, true),
              packsRoot() + "ServerPack102/L02_history_picture.png");
    EXPECT_EQ(packs->getPackHistoryPicturePath(7, 2, false),
              "TintaroPacks/ServerPack102/L02_history_picture.png");
    EXPECT_EQ(packs->getPackPicturePath(3, 1, false), "TintaroPacks/Pack3/L01_picture.png") << "a local pack";

    struct Case {
        const char* what;
        const char* assets;
        std::vector<std::pair<std::string, std::string>> catalog;
        int carsPack;  // where Cars stands now
    };
    // The sixth local book pushes Cars from 7 to 8, and the second case brings it back to 7. Both
    // launches must find the bytes written once above, without any copying.
    const Case cases[] = {
        {"a game with one more local book", "six_packs", {{"Dinos", "d.png"}, {"Cars", "c.png"}}, 8},
        {"the catalog as it was", "five_packs", {{"Dinos", "d.png"}, {"Cars", "c.png"}}, 7},
    };
    for (const Case& c : cases) {
        useAssets(c.assets);
        packs = relaunch();
        ASSERT_EQ(packs->getPackInfo(c.carsPack - 1)->packName, "Cars") << c.what;
        EXPECT_EQ(readBytes(packs->getPackHistoryPicturePath(c.carsPack, 2, true)), "cars progress")
            << c.what;
        // The book now in Cars's old place has no progress of Cars's.
        EXPECT_FALSE(fileExists(packs->getPackHistoryPicturePath(7, 2, true)) && c.carsPack != 7) << c.what;
    }
}

TEST_F(PackLayoutTest, StoredServerPacksAreMovedOutOfTheirShelfPlaceOnceWithTheirProgress) {
    struct Case {
        const char* what;
        Files before;
        Files after;
    };
    // Progress of local books, added to both sides of each case: the move must leave Pack2 and
    // Pack5 alone.
    const Files local = {{"Pack2/L01_history_picture.png", "sea progress"},
                         {"Pack5/L03_history_logo.png", "toys"}};
    auto with = [&](Files files) {
        files.insert(local.begin(), local.end());
        return files;
    };
    // Packs 6 and 7 are the old places of PackIds 101 and 102. In the half-way case both folders
    // hold L01_picture.png: the file already at the new place wins, and the old copy stays in
    // Pack6 instead of overwriting it.
    const Case cases[] = {
        {"both packs in their places",
         with({{"Pack6/L01_picture.png", "dinos art"},
               {"Pack6/L01_history_picture.png", "dinos progress"},
               {"Pack6/L01_history_logo.png", "dinos thumb"},
               {"Pack7/L04_picture.png", "cars art"}}),
         with({{"ServerPack101/L01_picture.png", "dinos art"},
               {"ServerPack101/L01_history_picture.png", "dinos progress"},
               {"ServerPack101/L01_history_logo.png", "dinos thumb"},
               {"ServerPack102/L04_picture.png", "cars art"}})},
        {"a move that stopped half-way: what is there stays, the rest joins it",
         with({{"ServerPack101/L01_picture.png", "dinos art, moved"},
               {"Pack6/L01_picture.png", "dinos art"},
               {"Pack6/L02_history_picture.png", "dinos progress"}}),
         with({{"ServerPack101/L01_picture.png", "dinos art, moved"},
               {"ServerPack101/L02_history_picture.png", "dinos progress"},
               {"Pack6/L01_picture.png", "dinos art"}})},
        {"only the first pack has files", with({{"Pack6/L02_picture.png", "dinos art"}}),
         with({{"ServerPack101/L02_picture.png", "dinos art"}})},
        {"nothing but local progress", local, local},
    };
    for (const Case& c : cases) {
        // Removes the PacksLayout marker as well. If it stayed, the launch below would take the
        // move as done and leave this case's files where they are.
        tin::FileUtils::getInstance()->removeDirectory(packsRoot());
        put(c.before);
        storeServerCatalog(catalogDocument({{"Dinos", "d.png"}, {"Cars", "c.png"}}));
        // Has to exist before the relaunch, because the move and its log line happen while the new
        // manager starts.
        tin::test::LogCapture log;
        PackManager* packs = relaunch();
        // Compares the whole tree, so a lost file, an extra copy or a touched local file fails
        // just as a missing move does.
        EXPECT_EQ(tree(), c.after) << c.what;
        EXPECT_TRUE(fileExists(packsRoot() + "PacksLayout")) << c.what;
        // Only the first case has this file, so the path and the log line are checked there.
        if (c.before.count("Pack6/L01_history_picture.png")) {
            EXPECT_EQ(readBytes(packs->getPackHistoryPicturePath(6, 1, true)), "dinos progress");
            EXPECT_TRUE(log.contains("server pack \"Dinos\" moved from Pack6/ to ServerPack101/"))
                << log.joined();
        }
        // Done once: a later game whose sixth book is local keeps that book's folder.
        put({{"Pack6/L01_history_picture.png", "circus progress"}});
        // Pack 6 is now a local book, and its folder has the very name an old server pack would
        // have used. The marker left by the first launch is what keeps this progress from being
        // taken for a server pack's.
        useAssets("six_packs");
        relaunch();
        EXPECT_EQ(readBytes(packsRoot() + "Pack6/L01_history_picture.png"), "circus progress") << c.what;
        // The next case again needs five local books, so that the server packs stand at 6 and 7.
        useAssets("five_packs");
    }
}

// A folder named by PackId works only while the id is there and unique. The first pack with an id
// gets ServerPack9, while the repeated id and the entry without one fall back to folders named by
// their places, 7 and 8.
TEST_F(PackLayoutTest, ACatalogWithoutPackIdsOrWithOneTwiceKeepsTheSecondOutOfTheFirstsFolder) {
    storeServerCatalog(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
        "<dict><key>PackId</key><integer>9</integer><key>PackName</key><string>First</string>"
        "<key>ItemsCount</key><integer>6</integer></dict>"
        "<dict><key>PackId</key><integer>9</integer><key>PackName</key><string>Again</string>"
        "<key>ItemsCount</key><integer>6</integer></dict>"
        "<dict><key>PackName</key><string>NoId</string><key>ItemsCount</key><integer>6</integer></dict>"
        "</array></dict></plist>");
    // Files at the old places of the second and third server packs. Moving the first of them by
    // its id would put its progress into the folder of pack 6.
    put({{"Pack7/L01_history_picture.png", "again progress"}, {"Pack8/L01_history_picture.png", "no id"}});
    tin::test::LogCapture log;
    PackManager* packs = relaunch();
    EXPECT_EQ(packs->getPackPath(6, true), packsRoot() + "ServerPack9/");
    EXPECT_EQ(packs->getPackPath(7, true), packsRoot() + "Pack7/");
    EXPECT_EQ(packs->getPackPath(8, true), packsRoot() + "Pack8/");
    // Both files are still where they were put, so the launch moved neither.
    EXPECT_EQ(readBytes(packsRoot() + "Pack7/L01_history_picture.png"), "again progress");
    EXPECT_EQ(readBytes(packsRoot() + "Pack8/L01_history_picture.png"), "no id");
    EXPECT_TRUE(log.contains("server pack \"Again\" refused: PackId 9 is another pack's")) << log.joined();
    // The refused pack keeps its place on the shelf, so the numbers after it do not shift, but it
    // does not count as ready.
    EXPECT_FALSE(packs->isPackReady(7));
}

}  // namespace
