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
        // Robots (pack 6, PackId 11) has both its pictures; Owls (pack 8, PackId 13) one of three.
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
    ASSERT_EQ(items.size(), 8u) << "spacer, five local books, Robots and Owls (Broken is refused)";
    EXPECT_EQ(items[5]->getName(), "book-5.png");
    EXPECT_EQ(items[6]->getName(), "server-book-6");
    EXPECT_EQ(items[7]->getName(), "server-book-8");
    auto* name = dynamic_cast<tin::ui::Text*>(items[6]->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Robots");
    EXPECT_EQ(items[6]->getTag(), 1) << "the first colour of the cycle";
    EXPECT_EQ(items[7]->getTag(), 3) << "the third: Broken kept its place in the cycle";
    EXPECT_FALSE(ServerBook::isComingSoon(items[6]));
    EXPECT_TRUE(ServerBook::isComingSoon(items[7]));
    EXPECT_EQ(ServerBook::storedText(items[6]), "");
    EXPECT_EQ(ServerBook::storedText(items[7]), "1 of 3");
}

TEST_F(ServerShelfTest, AComingSoonBookStaysShutAndAReadyOneOpensWithItsOwnPictureCount) {
    PackLayer* layer = shelf();
    layer->getBookList()->jumpToRight();  // the server books are past the window's edge
    frames(1);
    tin::ui::Widget* owls = layer->getBookList()->getItem(7);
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

    tap(centreOf(layer->getBookList()->getItem(6)));
    tin::Armature* opening = layer->getBookArmature();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->getArmatureData()->name, "Book1");
    EXPECT_EQ(opening->getName(), "server-book-6");
    tin::Node* cover = opening->getBone("cover")->getDisplay(0);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->getChildByName("name"), nullptr) << "the opening book wears the server cover";
    seconds(2.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::vector<int>{6, 2, 0}));
}

}  // namespace
