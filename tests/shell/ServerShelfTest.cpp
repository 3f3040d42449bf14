// Books of server packs on the shelf: after the five local books, one per
// stored server pack with its name; a book whose pictures are missing shows
// the coming-soon state, stays shut when tapped and asks for its pictures
// first (from a real server on 127.0.0.1), following them as the pack
// manager announces them; a ready one opens like a local book, in its own
// cover, with its picture count.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "Model/ServerBookChange.h"
#include "Model/TNPackManager.h"
#include "Scene/ChooseEvents.h"
#include "Scene/PackLayer.h"
#include "Scene/ServerBook.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/EventListener.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "network/NetworkTestSupport.h"
#include "shell/SceneFixture.h"
#include "shell/TurnsHeard.h"

namespace {

// Catalog of three server packs whose ids (11, 12, 13) are not their book numbers. The tests
// expect numbers that count on from the five local books by place in this array: Robots is 6,
// Broken would be 7, Owls is 8. Broken, with its count of 99, must be refused without moving Owls
// up. The fixture stores this text and some of the pictures before a shelf is built, so the shelf
// finds one complete book and one incomplete book.
const char* const kCatalog =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
    "<dict><key>PackId</key><integer>11</integer><key>PackName</key><string>Robots</string>"
    "<key>Logo</key><string>robots.png</string><key>ItemsCount</key><integer>2</integer></dict>"
    "<dict><key>PackId</key><integer>12</integer><key>PackName</key><string>Broken</string>"
    "<key>ItemsCount</key><integer>99</integer></dict>"
    "<dict><key>PackId</key><integer>13</integer><key>PackName</key><string>Owls</string>"
    "<key>ItemsCount</key><integer>3</integer></dict>"
    "</array></dict></plist>";

class ServerShelfTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->createDirectories(writable + "TintaroPacks");
        files->writeStringToFile(kCatalog, writable + "TintaroPacks/ServerPacksInfo.plist");
        // Robots (PackId 11) has both its pictures; Owls (PackId 13) one of three.
        const std::string line =
            files->getStringFromFile(files->fullPathForFilename("TintaroPacks/Pack1/L01_picture.png"));
        for (const char* stored : {"ServerPack11/L01_picture.png", "ServerPack11/L02_picture.png",
                                   "ServerPack13/L01_picture.png"}) {
            files->createDirectories(writable + "TintaroPacks/" + std::string(stored).substr(0, 12));
            files->writeStringToFile(line, writable + "TintaroPacks/" + stored);
        }
        PackManager::destroyInstance();
        turns.listen();
    }
    void TearDown() override {
        turns.stop();
        tin::HttpClient::destroyInstance();
        m_server.reset();
        SceneFixture::TearDown();
    }
    std::string storedPicture(int picture) const {
        return writable + "TintaroPacks/ServerPack13/L0" + std::to_string(picture) + "_picture.png";
    }
    // A content server on 127.0.0.1 with the Owls pictures `pictures`.
    void serveOwls(const std::vector<int>& pictures) {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        tin::FileUtils* files = tin::FileUtils::getInstance();
        const std::string folder = writable + "served/tintaro_coralwisp/live/packs/13/";
        files->createDirectories(folder);
        for (int picture : pictures)
            files->writeStringToFile(files->getStringFromFile(storedPicture(1)),
                                     folder + "L0" + std::to_string(picture) + "_picture.png");
        m_server = std::make_unique<tintest::ServerProcess>(tintest::httpServerArgs(writable + "served"));
        ASSERT_GT(m_server->port(), 0);
        tin::setContentServerBaseUrl(m_server->url("/"));
    }
    // Frames go on (answers and checked pictures come in through the main
    // queue) until `done`; false after 20 s of real time.
    bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    size_t customListeners() const {
        return tin::Director::getInstance()->getEventDispatcher()->getListenerCount(
            tin::EventListener::Type::Custom);
    }
    PackLayer* shelf() {
        tin::Scene* scene = tin::Scene::create();
        PackLayer* layer = PackLayer::create();
        scene->addChild(layer);
        run(scene);
        return layer;
    }

    shelltest::TurnsHeard turns;
    std::vector<std::vector<int>>& ended = turns.ended;
    std::unique_ptr<tintest::ServerProcess> m_server;
};

TEST_F(ServerShelfTest, ServerBooksFollowTheLocalOnesAndThoseStillMissingPicturesAreComingSoon) {
    PackLayer* layer = shelf();
    const auto& items = layer->getBookList()->getItems();
    // Whatever the local catalog holds (five books as shipped), My pages
    // and then the server books come after them, each server book numbered
    // by its place in the pack list.
    const size_t L = static_cast<size_t>(PackManager::getInstance()->localPackCount());
    ASSERT_EQ(items.size(), L + 4)
        << "spacer, the local books, My pages, Robots and Owls (Broken is refused)";
    EXPECT_EQ(items[L]->getName(), "book-" + std::to_string(L) + ".png");
    EXPECT_EQ(items[L + 1]->getName(), "book-mypages.png");
    EXPECT_EQ(items[L + 2]->getName(), "server-book-" + std::to_string(L + 1));
    EXPECT_EQ(items[L + 3]->getName(), "server-book-" + std::to_string(L + 3));
    auto* name = dynamic_cast<tin::ui::Text*>(items[L + 2]->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Robots");
    EXPECT_EQ(items[L + 2]->getTag(), 1) << "the first colour of the cycle";
    EXPECT_EQ(items[L + 3]->getTag(), 3) << "the third: Broken kept its place in the cycle";
    EXPECT_FALSE(ServerBook::isComingSoon(items[L + 2])) << "its pictures are found in its PackId's folder";
    EXPECT_TRUE(ServerBook::isComingSoon(items[L + 3]));
    EXPECT_EQ(ServerBook::storedText(items[L + 2]), "");
    EXPECT_EQ(ServerBook::storedText(items[L + 3]), "1 of 3");
}

TEST_F(ServerShelfTest, AComingSoonBookFollowsItsPicturesAsTheyAreStoredAndAReadyOneOpens) {
    serveOwls({3});
    PackLayer* layer = shelf();
    layer->getBookList()->jumpToRight();  // the server books are past the window's edge
    frames(1);
    const int L = PackManager::getInstance()->localPackCount();
    tin::ui::Widget* owls = layer->getBookList()->getItem(L + 3);
    ASSERT_EQ(ServerBook::storedText(owls), "1 of 3");
    // A picture that comes without the pack manager telling: the shelf does
    // not look again by itself, however long it stands.
    tin::FileUtils* files = tin::FileUtils::getInstance();
    files->writeStringToFile(files->getStringFromFile(storedPicture(1)), storedPicture(2));
    seconds(5.0f);
    EXPECT_EQ(ServerBook::storedText(owls), "1 of 3") << "the shelf was not told, so it did not look";

    tap(centreOf(owls));
    EXPECT_EQ(layer->getBookArmature(), nullptr) << "the book did not open";
    EXPECT_TRUE(ServerBook::isComingSoon(owls));
    const auto& downloads = PackManager::getInstance()->getDownloads();
    const std::string owlsPicture = std::string(PackManager::kTagDownloadPackPicture) + "13_";
    EXPECT_FALSE(downloads.isKnown(owlsPicture + "1")) << "a stored picture";
    EXPECT_FALSE(downloads.isKnown(owlsPicture + "2")) << "a stored picture";
    EXPECT_TRUE(downloads.isKnown(owlsPicture + "3")) << "the missing picture";
    // The server's answer is checked and stored: the book hears of it.
    ASSERT_TRUE(framesUntil([&] { return !ServerBook::isComingSoon(owls); })) << ServerBook::storedText(owls);
    EXPECT_TRUE(std::filesystem::exists(storedPicture(3)));
    EXPECT_EQ(ServerBook::storedText(owls), "") << "a ready book shows no count";

    tap(centreOf(layer->getBookList()->getItem(L + 2)));
    tin::Armature* opening = layer->getBookArmature();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->getArmatureData()->name.rfind("Book", 0), 0u) << "a local book's opening animation";
    EXPECT_EQ(opening->getName(), "server-book-" + std::to_string(L + 1));
    tin::Node* cover = opening->getBone("cover")->getDisplay(0);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->getChildByName("name"), nullptr) << "the opening book wears the server cover";
    seconds(2.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::vector<int>{L + 1, 2, 0}));
}

// The pictures asked for by a tap come after the child left the shelf: the
// news reaches nobody, and the shelf opened afterwards shows the book ready.
TEST_F(ServerShelfTest, PicturesStoredAfterTheShelfIsGoneShowOnTheNextShelf) {
    serveOwls({2, 3});
    const size_t listenersBefore = customListeners();
    PackLayer* layer = shelf();
    EXPECT_EQ(customListeners(), listenersBefore + 1) << "the shelf listens for its server books";
    layer->getBookList()->jumpToRight();
    frames(1);
    int heard = 0;
    int heardWithTheShelfGone = 0;
    bool gone = false;
    tin::EventDispatcher* events = tin::Director::getInstance()->getEventDispatcher();
    tin::EventListenerCustom* listener =
        events->addCustomEventListener(ServerBookChange::kEvent, [&](tin::EventCustom* e) {
            if (static_cast<const ServerBookChange*>(e->getUserData())->packId != 13) return;
            ++heard;
            heardWithTheShelfGone += gone ? 1 : 0;
        });
    const int L = PackManager::getInstance()->localPackCount();
    tap(centreOf(layer->getBookList()->getItem(L + 3)));
    run(tin::Scene::create());  // the child leaves at once
    frames(2);
    gone = true;
    EXPECT_EQ(customListeners(), listenersBefore + 1) << "the shelf is gone, and its listener with it";

    // Both pictures checked and stored, each announced.
    ASSERT_TRUE(framesUntil([&] { return heard == 2; })) << heard;
    events->removeEventListener(listener);
    EXPECT_GE(heardWithTheShelfGone, 1) << "news came after the shelf was gone, and harmed nothing";
    EXPECT_TRUE(std::filesystem::exists(storedPicture(2)) && std::filesystem::exists(storedPicture(3)));
    tin::ui::Widget* owls = shelf()->getBookList()->getItem(L + 3);
    EXPECT_FALSE(ServerBook::isComingSoon(owls));
    EXPECT_EQ(ServerBook::storedText(owls), "");
}

}  // namespace
