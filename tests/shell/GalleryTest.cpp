// "My pictures": the folder's pictures newest first (only the game's own
// files), the scrolling cards with their thumbnails, the large view with
// sharing behind the parental gate and the delete that asks, the ways back
// to the shelf, and the shelf's corner button that leads here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopDeviceServices.h"
#include "Model/GalleryFolder.h"
#include "Scene/ChooseScene.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/GalleryScene.h"
#include "Scene/GalleryViewLayer.h"
#include "Scene/PackLayer.h"
#include "engine/app/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "network/NetworkTestSupport.h"
#include "shell/SceneFixture.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own gallery folder under the writable directory and a list of the requests sent
// to the device. Pictures are saved before the scene opens, and the checks then read three things:
// the scene's cards, the files on disk and the text of the requests.
class GalleryTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The order matters: the variable is built from writable and set first, and only then is
        // GalleryFolder::path() asked, so that the folder lies inside the test's own directory.
        m_sdcard = writable + "sdcard";
        ::setenv("TINTARO_SDCARD", m_sdcard.c_str(), 1);
        folder = GalleryFolder::path();
        fs::create_directories(folder);
        tin::DesktopDeviceServices::setRequestHandler(
            [this](const std::string& r) { requests.push_back(r); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken out before the base class
        // tears down and the fixture goes away.
        tin::DesktopDeviceServices::setRequestHandler(nullptr);
        ::unsetenv("TINTARO_SDCARD");
        SceneFixture::TearDown();
    }
    // A saved picture as the save dialog writes it: a JPEG named by its time.
    std::string savePicture(long long millis, unsigned char shade = 200, int w = 80, int h = 60) {
        // Every byte gets the shade, alpha included. The cast comes first so that the product is
        // worked out in size_t: 80 x 60 x 4 makes 19200 bytes.
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, shade);
        tin::RefPtr<tin::Image> image(tin::Image::create());
        EXPECT_TRUE(image->initWithRawData(rgba.data(), w, h));
        // The folder's path ends with a slash, since names are appended to it directly. The time
        // is the whole name, and that is what savedAtOf reads back.
        const std::string path = folder + std::to_string(millis) + ".jpg";
        EXPECT_TRUE(image->saveToFile(path, false));
        return path;
    }
    GalleryScene* gallery() { return run(GalleryScene::create()); }
    // Runs the main loop until every card shows its thumbnail.
    bool thumbnailsShown(GalleryScene* scene) {
        // A card without children still waits for its thumbnail. This suits small galleries: with
        // many rows the far cards never get one, the wait runs to its limit and the result is
        // false. Use settled() there.
        return tintest::pumpMainQueueUntil(
            [&] {
                for (size_t i = 0; i < scene->getPictures().size(); ++i) {
                    tin::ui::Widget* card = scene->getCard(i);
                    if (!card || card->getChildrenCount() == 0) return false;
                }
                return true;
            },
            20);
    }
    // Plays frames until every thumbnail asked for has come and the cards
    // followed the view.
    bool settled() {
        // The frame is played inside the condition, before the count is read, so that thumbnails
        // asked for by that frame are counted. Reading first could find zero pending before the
        // scene had asked for anything.
        tin::TextureCache* cache = tin::TextureCache::getInstance();
        const bool done = tintest::pumpMainQueueUntil(
            [&] {
                frames(1);
                return cache->getPendingAsyncCount() == 0;
            },
            20);
        frames(2);
        return done;
    }
    // Looked up anew at each call, so it is null as soon as the large view has closed. A pointer
    // kept from an earlier call must not be used after that.
    GalleryViewLayer* view() {
        return dynamic_cast<GalleryViewLayer*>(running()->getChildByName(GalleryViewLayer::kName));
    }

    std::string m_sdcard, folder;
    std::vector<std::string> requests;
};

// The name must be digits followed by exactly ".jpg", in lower case. Since "0.jpg" is a valid name
// with the time 0, the sign for a foreign file is -1. The 19-digit name would still fit a long
// long but is refused, while 13 digits are accepted, so the length itself is limited.
TEST(GalleryFolderNames, OnlyTheGamesTimeStampedJpegsAreItsPictures) {
    const struct {
        const char* name;
        long long savedAt;
    } cases[] = {{"1766631234567.jpg", 1766631234567},
                 {"0.jpg", 0},
                 {"12a.jpg", -1},
                 {".jpg", -1},
                 {"123.jpeg", -1},
                 {"123.JPG", -1},
                 {"-5.jpg", -1},
                 {"1234567890123456789.jpg", -1},
                 {"notes.txt", -1}};
    for (const auto& c : cases) EXPECT_EQ(GalleryFolder::savedAtOf(c.name), c.savedAt) << c.name;
}

TEST_F(GalleryTest, TheFolderListsItsPicturesNewestFirstAndNothingElse) {
    EXPECT_TRUE(GalleryFolder::list(folder + "missing/").empty());
    // Saved in the order 500, 9000, 1, so neither the order of writing nor its reverse gives the
    // expected 9000, 500, 1. The folder made below has the highest stamp and would come first if
    // it were taken for a picture.
    savePicture(1700000000500);
    savePicture(1700000009000);
    savePicture(1700000000001);
    std::ofstream(folder + "notes.txt") << "a parent's file";
    fs::create_directories(folder + "1700000099999.jpg");  // a folder, not a picture
    std::vector<long long> order;
    for (const GalleryFolder::Picture& p : GalleryFolder::list()) order.push_back(p.savedAt);
    EXPECT_EQ(order, (std::vector<long long>{1700000009000, 1700000000500, 1700000000001}));
}

TEST_F(GalleryTest, DeletingTouchesOnlyTheGamesPicturesInItsFolder) {
    const std::string ours = savePicture(1700000000500);
    std::ofstream(folder + "notes.txt") << "keep";
    // This name is a valid picture name, so the place of the file is the one reason left to refuse
    // it.
    const std::string elsewhere = writable + "1700000000700.jpg";
    std::ofstream(elsewhere) << "not in the gallery";
    tin::test::LogCapture log;
    EXPECT_FALSE(GalleryFolder::remove(folder + "notes.txt"));
    EXPECT_FALSE(GalleryFolder::remove(elsewhere));
    // The path begins with the folder's own text and ends in a valid name, yet it leads out of the
    // folder. Comparing the beginning alone would accept it.
    EXPECT_FALSE(GalleryFolder::remove(folder + "../1700000000700.jpg"));
    EXPECT_FALSE(GalleryFolder::remove(folder + "1700000000999.jpg")) << "a picture that is not there";
    EXPECT_TRUE(fs::exists(folder + "notes.txt"));
    EXPECT_TRUE(fs::exists(elsewhere));
    // Checked before the one removal that succeeds: a refusal sends nothing to the device, so the
    // list compared at the end holds a single request.
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(GalleryFolder::remove(ours));
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_EQ(requests, std::vector<std::string>{"refreshDCIM(\"" + ours + "\")"}) << "the device forgets it";
}

TEST_F(GalleryTest, CardsShowTheThumbnailsNewestFirstInRowsThatScroll) {
    // Thirteen pictures at four a row make three full rows and one row with a single card. The
    // shades run from 0 to 240 and so still fit a byte.
    for (int i = 0; i < 13; ++i) savePicture(1700000000000 + i * 1000, static_cast<unsigned char>(20 * i));
    GalleryScene* scene = gallery();
    ASSERT_EQ(scene->getPictures().size(), 13u);
    EXPECT_EQ(scene->getPictures().front().savedAt, 1700000012000);
    EXPECT_EQ(scene->getColumns(), 4) << "a 16:9 window holds four cards a row";
    // The list's items are rows, not cards: 13 cards in 4 columns need 4 rows.
    EXPECT_EQ(scene->getList()->getItems().size(), 4u);
    EXPECT_FALSE(tin::ui::seekWidgetByName(scene, "empty")->isVisible());
    ASSERT_TRUE(thumbnailsShown(scene));
    // A thumbnail fits its card's picture room, proportions kept.
    auto* thumb = dynamic_cast<tin::Sprite*>(scene->getCard(0)->getChildren().back());
    // The thumbnail is the card's last child. The saved pictures are 80 by 60, and the smaller of
    // the two ratios is the scale at which both sides fit.
    ASSERT_NE(thumb, nullptr);
    EXPECT_FLOAT_EQ(thumb->getScale(),
                    std::min(GalleryScene::kThumbWidth / 80, GalleryScene::kThumbHeight / 60));
    // Four rows do not fit: the list scrolls.
    tin::ui::ListView* list = scene->getList();
    EXPECT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
    const float top = list->getInnerContainerPosition().y;
    const tin::Vec2 at = centreOf(list);
    press(at);
    // The finger moves up in ten steps of 20 with a frame after each, measured from the fixed
    // starting point, so the last step is 200 away. The list has to follow by more than 100, which
    // leaves room for a drag that does not carry over in full.
    for (int k = 1; k <= 10; ++k) {
        tin::Director::getInstance()->getTouchInput()->touchesMoved({{0, at + tin::Vec2(0, 20.0f * k)}});
        frames(1);
    }
    release(at + tin::Vec2(0, 200));
    seconds(1.0f);
    EXPECT_GT(list->getInnerContainerPosition().y, top + 100);
    EXPECT_EQ(running()->getChildByName(GalleryViewLayer::kName), nullptr) << "a scroll is not a tap";
}

// Only the cards in or near the view hold a thumbnail, decoded at card
// size; scrolled far away a card lets its thumbnail go, and it comes back
// when the card is near again.
TEST_F(GalleryTest, OnlyCardsNearTheViewHoldTheirThumbnailsAtCardSize) {
    // Sixty pictures make 15 rows of four, so the first and the last card are never near the view
    // together.
    const int count = 60;
    for (int i = 0; i < count; ++i)
        savePicture(1700000000000 + i * 1000, static_cast<unsigned char>(4 * i), 772, 562);
    GalleryScene* scene = gallery();
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    const size_t last = count - 1;
    ASSERT_TRUE(settled());
    // The full picture is cached under its file path and the thumbnail under thumbnailKey(), so
    // the cache can be asked about the two separately.
    const std::string fullKey = scene->getPictures()[0].path;
    const float scale = tin::Director::getInstance()->getContentScale();
    // For each jump, near is the card that must hold its thumbnail and far the one that must have
    // let it go. The third step returns to the top, where card 0 lost its thumbnail during the
    // second, and so shows that it is loaded again.
    const struct {
        const char* where;
        void (tin::ui::ListView::*jump)();
        size_t near, far;
    } steps[] = {{"top", &tin::ui::ListView::jumpToTop, 0, last},
                 {"bottom", &tin::ui::ListView::jumpToBottom, last, 0},
                 {"top again", &tin::ui::ListView::jumpToTop, 0, last}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.where);
        (scene->getList()->*step.jump)();
        ASSERT_TRUE(settled());
        auto* thumb = dynamic_cast<tin::Sprite*>(scene->getThumbnail(step.near));
        ASSERT_NE(thumb, nullptr);
        const tin::Texture2D* texture = thumb->getTexture();
        // The card size times the content scale may be a fraction, hence the rounding up for the
        // upper bounds and down for the lower one. Only the width has a lower bound: this picture
        // fills the room's width, and its height follows from its proportions.
        EXPECT_LE(texture->getPixelsWide(), std::ceil(GalleryScene::kThumbWidth * scale));
        EXPECT_LE(texture->getPixelsHigh(), std::ceil(GalleryScene::kThumbHeight * scale));
        EXPECT_GE(texture->getPixelsWide(), std::floor(GalleryScene::kThumbWidth * scale));
        // The sprite must use the cached texture itself. For the far card the cache is asked too,
        // because dropping the sprite alone would leave the memory in use.
        EXPECT_EQ(cache->getTextureForKey(scene->thumbnailKey(step.near)), texture);
        EXPECT_EQ(scene->getThumbnail(step.far), nullptr);
        EXPECT_EQ(cache->getTextureForKey(scene->thumbnailKey(step.far)), nullptr);
        EXPECT_EQ(cache->getTextureForKey(fullKey), nullptr) << "no card holds a full picture";
        size_t held = 0;
        // Each comparison adds 0 or 1, so held counts the cards with a thumbnail; of 60 it must
        // stay below 30.
        for (size_t i = 0; i < scene->getPictures().size(); ++i) held += scene->getThumbnail(i) != nullptr;
        EXPECT_LT(held, scene->getPictures().size() / 2) << "most cards are far from the view";
    }
    // The large view has the full picture, and lets it go when it closes.
    scene->showPicture(0);
    ASSERT_NE(view(), nullptr);
    // A borrowed pointer: once the view has closed the texture may be gone, so the check after
    // that asks the cache by key and leaves this pointer alone.
    const tin::Texture2D* full = cache->getTextureForKey(fullKey);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getPixelsWide(), 772);
    tapWidget(view(), "close");
    frames(1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(cache->getTextureForKey(fullKey), nullptr);
}

TEST_F(GalleryTest, WithNothingSavedAnEmptyFrameShows) {
    GalleryScene* scene = gallery();
    EXPECT_TRUE(scene->getPictures().empty());
    EXPECT_TRUE(scene->getList()->getItems().empty());
    // The frame is part of the scene in a filled gallery too; only its visibility changes.
    EXPECT_TRUE(tin::ui::seekWidgetByName(scene, "empty")->isVisible());
}

// A tap shows the picture large; sharing waits for the gate; delete waits
// for the gate and then asks, no keeps the picture, yes deletes it and the
// gallery goes on without it.
TEST_F(GalleryTest, TheLargeViewSharesBehindTheGateAndDeletesAfterAsking) {
    savePicture(1700000000000);
    // Card 0 is this later picture. The older one is there to remain after the delete.
    const std::string newest = savePicture(1700000005000);
    GalleryScene* scene = gallery();
    ASSERT_TRUE(thumbnailsShown(scene));
    tap(centreOf(scene->getCard(0)));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getPath(), newest);

    tapWidget(view(), "share");
    ASSERT_NE(openGate(), nullptr);
    tapWidget(openGate(), "close");
    // Time enough for a request that comes late, so that an empty list really means the closed
    // gate sent nothing.
    seconds(4.0f);
    EXPECT_TRUE(requests.empty()) << "a closed gate sends nothing";
    tapWidget(view(), "share");
    passGate();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0],
              "sendEmailAndFilePic(\"My picture from Tintaro\", \"I coloured this picture in Tintaro.\", \"" +
                  newest + "\")");

    // Deleting is for good: the gate comes first, then the question.
    tapWidget(view(), "delete");
    EXPECT_EQ(running()->getChildByName(DeletePictureDialog::kName), nullptr);
    ASSERT_NE(openGate(), nullptr);
    tapWidget(openGate(), "close");
    frames(1);
    EXPECT_EQ(running()->getChildByName(DeletePictureDialog::kName), nullptr) << "a closed gate asks nothing";
    tapWidget(view(), "delete");
    passGate();
    // The dialog's buttons go by the names "continue" for no and "reset" for yes.
    auto* ask = dynamic_cast<DeletePictureDialog*>(running()->getChildByName(DeletePictureDialog::kName));
    ASSERT_NE(ask, nullptr);
    tapWidget(ask, "continue");  // no
    frames(1);
    EXPECT_TRUE(fs::exists(newest));
    ASSERT_NE(view(), nullptr);
    tapWidget(view(), "delete");
    passGate();
    // The back key reaches the topmost layer first, here the question, and counts as no. The large
    // view under it needs its own back key to close.
    backKey();  // no, too
    frames(1);
    EXPECT_TRUE(fs::exists(newest));
    EXPECT_NE(view(), nullptr) << "the back key closed only the question";

    tapWidget(view(), "delete");
    passGate();
    // The dialog is looked up again because the earlier one has been answered and closed; the old
    // pointer is of no use here.
    ask = dynamic_cast<DeletePictureDialog*>(running()->getChildByName(DeletePictureDialog::kName));
    ASSERT_NE(ask, nullptr);
    tapWidget(ask, "reset");  // yes
    frames(1);
    EXPECT_FALSE(fs::exists(newest));
    EXPECT_EQ(view(), nullptr);
    // The same scene goes on with a shorter list, without being opened again. The share request
    // still stands first among the requests, which is why the last one is checked below.
    ASSERT_EQ(scene->getPictures().size(), 1u);
    EXPECT_EQ(scene->getPictures()[0].savedAt, 1700000000000);
    EXPECT_EQ(requests.back(), "refreshDCIM(\"" + newest + "\")");
}

TEST_F(GalleryTest, BackControlAndBackKeyLeadToTheShelfTheViewClosesFirst) {
    savePicture(1700000000000);
    // Collects cache keys as text, since they are needed after the scenes are gone: the full
    // picture's path here, and the thumbnail's key in each round.
    std::vector<std::string> keys{folder + "1700000000000.jpg"};
    // The first round leaves by the back control straight from the cards. The second opens the
    // large view first, so it takes two back keys: one for the view, one for the gallery.
    for (bool key : {false, true}) {
        GalleryScene* scene = gallery();
        ASSERT_TRUE(thumbnailsShown(scene));
        keys.push_back(scene->thumbnailKey(0));
        if (key) {
            tap(centreOf(scene->getCard(0)));
            ASSERT_NE(view(), nullptr);
            backKey();
            frames(1);
            EXPECT_EQ(view(), nullptr);
            EXPECT_EQ(running(), scene) << "the first back key closed the view only";
            backKey();
        } else {
            tapWidget(scene, "back");
        }
        frames(2);
        auto* choose = dynamic_cast<ChooseScene*>(running());
        ASSERT_NE(choose, nullptr) << key;
        EXPECT_NE(choose->getShelf(), nullptr);
    }
    // The pictures' textures went with the gallery, the large view's too.
    for (const std::string& k : keys)
        EXPECT_EQ(tin::TextureCache::getInstance()->getTextureForKey(k), nullptr) << k;
}

TEST_F(GalleryTest, TheShelfsCornerButtonOpensTheGallery) {
    // The shelf stands in a plain scene without ChooseScene around it, so opening the gallery must
    // be the work of the button itself.
    tin::Scene* scene = tin::Scene::create();
    PackLayer* shelf = PackLayer::create();
    ASSERT_NE(shelf, nullptr);
    scene->addChild(shelf);
    run(scene);
    ASSERT_NE(shelf->getGalleryButton(), nullptr);
    tap(centreOf(shelf->getGalleryButton()));
    frames(1);
    EXPECT_NE(dynamic_cast<GalleryScene*>(running()), nullptr);
}

}  // namespace
