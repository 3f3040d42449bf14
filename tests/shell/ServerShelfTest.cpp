// Books of server packs on the shelf: after the five local books, one per
// stored server pack with its name; a book whose pictures are missing shows
// the coming-soon state, stays shut when tapped and asks for its pictures
// first; a ready one opens like a local book, in its own cover, with its
// picture count.
#include <gtest/gtest.h>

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
#include "shell/SceneFixture.h"

namespace {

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
        m_listener = tin::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ChooseEvents::kEndTurning, [this](tin::EventCustom* e) {
                const int* n = static_cast<const int*>(e->getUserData());
                ended.push_back({n[0], n[1], n[2]});
            });
    }
    void TearDown() override {
        tin::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        tin::HttpClient::destroyInstance();
        SceneFixture::TearDown();
    }
    PackLayer* shelf() {
        tin::Scene* scene = tin::Scene::create();
        PackLayer* layer = PackLayer::create();
        scene->addChild(layer);
        run(scene);
        return layer;
    }

    std::vector<std::vector<int>> ended;
    tin::EventListener* m_listener = nullptr;
};

TEST_F(ServerShelfTest, ServerBooksFollowTheLocalOnesAndThoseStillMissingPicturesAreComingSoon) {
    PackLayer* layer = shelf();
    const auto& items = layer->getBookList()->getItems();
    // Whatever the local catalog holds (five books as shipped), the server
    // books come after them, each numbered by its place in the pack list.
    const size_t L = static_cast<size_t>(PackManager::getInstance()->localPackCount());
    ASSERT_EQ(items.size(), L + 3) << "spacer, the local books, Robots and Owls (Broken is refused)";
    EXPECT_EQ(items[L]->getName(), "book-" + std::to_string(L) + ".png");
    EXPECT_EQ(items[L + 1]->getName(), "server-book-" + std::to_string(L + 1));
    EXPECT_EQ(items[L + 2]->getName(), "server-book-" + std::to_string(L + 3));
    auto* name = dynamic_cast<tin::ui::Text*>(items[L + 1]->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Robots");
    EXPECT_EQ(items[L + 1]->getTag(), 1) << "the first colour of the cycle";
    EXPECT_EQ(items[L + 2]->getTag(), 3) << "the third: Broken kept its place in the cycle";
    EXPECT_FALSE(ServerBook::isComingSoon(items[L + 1])) << "its pictures are found in its PackId's folder";
    EXPECT_TRUE(ServerBook::isComingSoon(items[L + 2]));
    EXPECT_EQ(ServerBook::storedText(items[L + 1]), "");
    EXPECT_EQ(ServerBook::storedText(items[L + 2]), "1 of 3");
}

TEST_F(ServerShelfTest, AComingSoonBookStaysShutAndAReadyOneOpensWithItsOwnPictureCount) {
    PackLayer* layer = shelf();
    layer->getBookList()->jumpToRight();  // the server books are past the window's edge
    frames(1);
    const int L = PackManager::getInstance()->localPackCount();
    tin::ui::Widget* owls = layer->getBookList()->getItem(L + 2);
    tap(centreOf(owls));
    EXPECT_EQ(layer->getBookArmature(), nullptr) << "the book did not open";
    EXPECT_TRUE(ServerBook::isComingSoon(owls));
    EXPECT_EQ(ServerBook::storedText(owls), "1 of 3");
    // Asked for, whether or not the unreachable server has answered yet.
    const auto& downloads = PackManager::getInstance()->getDownloads();
    const std::string owlsPicture = std::string(PackManager::kTagDownloadPackPicture) + "13_";
    EXPECT_FALSE(downloads.isKnown(owlsPicture + "1")) << "its stored picture";
    EXPECT_TRUE(downloads.isKnown(owlsPicture + "2")) << "a missing picture";
    EXPECT_TRUE(downloads.isKnown(owlsPicture + "3")) << "a missing picture";
    // Its pictures arrive: the book turns plain within the shelf's next look.
    tin::FileUtils* files = tin::FileUtils::getInstance();
    for (const char* name : {"L02_picture.png", "L03_picture.png"})
        files->writeStringToFile(
            files->getStringFromFile(writable + "TintaroPacks/ServerPack13/L01_picture.png"),
            writable + "TintaroPacks/ServerPack13/" + name);
    seconds(0.6f);
    EXPECT_FALSE(ServerBook::isComingSoon(owls));
    EXPECT_EQ(ServerBook::storedText(owls), "") << "a ready book shows no count";

    tap(centreOf(layer->getBookList()->getItem(L + 1)));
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

}  // namespace
