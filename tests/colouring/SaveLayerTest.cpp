// The save-to-gallery dialog writes the painting as a JPEG that another
// program decodes at the painting's size, each save to a file of its own.
#include <cstdio>
#include <memory>

#include "ColouringFixture.h"
#include "DesktopDeviceServices.h"
#include "Model/AdsManager.h"
#include "Scene/SaveLayer.h"
#include "Scene/SavedFlight.h"
#include "Widget/AudioHelper.h"
#include "support/LogCapture.h"

using namespace colouring;

namespace {

class SaveLayerTest : public ColouringTest {
protected:
    void SetUp() override {
        ColouringTest::SetUp();
        tin::DesktopDeviceServices::setToastHandler([this](const std::string& m) { toasts.push_back(m); });
        AdsManager::getInstance()->clearRequests();
    }
    void TearDown() override {
        tin::DesktopDeviceServices::setToastHandler(nullptr);
        ColouringTest::TearDown();
    }
    // Opens the dialog through the popup menu (which stays open after it).
    static SaveLayer* openDialog(GameScene* scene) {
        if (!scene->isMenuOpen()) {
            tap(widgetCentre(scene, "save"));
            wait(0.4f);
        }
        tap(worldCentre(scene->getMenuButtons()[1]));
        frames(1);
        return scene->getSaveLayer();
    }
    std::vector<std::string> gallery() const {
        return tin::FileUtils::getInstance()->listFiles(m_sdcard + "/Tintaro");
    }
    // Width and height as djpeg (libjpeg-turbo's decoder) reads the file.
    static std::pair<int, int> decodedSize(const std::string& path) {
        const std::string command = "djpeg -pnm '" + path + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) return {0, 0};
        char magic[3] = {};
        int w = 0, h = 0, max = 0;
        if (std::fscanf(pipe.get(), "%2s %d %d %d", magic, &w, &h, &max) != 4 || std::string(magic) != "P6")
            return {0, 0};
        return {w, h};
    }
    std::vector<std::string> toasts;
};

}  // namespace

TEST_F(SaveLayerTest, SaveWritesAJpegOfThePaintingAndTwoSavesGiveTwoFiles) {
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(30, 0), 6);
    for (int round = 1; round <= 2; ++round) {
        SaveLayer* dialog = openDialog(scene);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getLocalZOrder(), 10);
        EXPECT_EQ(dialog->getName(), "saveLayer");
        tin::test::LogCapture log;
        tap(widgetCentre(dialog, "save"));
        frames(1);
        EXPECT_EQ(scene->getSaveLayer(), nullptr) << "the dialog stayed open";
        EXPECT_TRUE(log.contains("refreshDCIM")) << log.joined();
        ASSERT_EQ(gallery().size(), static_cast<size_t>(round));
        ASSERT_EQ(toasts.size(), static_cast<size_t>(round));
        EXPECT_EQ(toasts.back(), "Saved!");
    }
    const tin::Image* painting = scene->getPaintingImage();
    for (const std::string& name : gallery()) {
        EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
        EXPECT_EQ(decodedSize(m_sdcard + "/Tintaro/" + name),
                  std::make_pair(painting->getWidth(), painting->getHeight()))
            << name;
    }
    ASSERT_EQ(AdsManager::getInstance()->getRequests().size(), 2u);
    EXPECT_EQ(AdsManager::getInstance()->getRequests()[0].rfind("requestFullScreenAd", 0), 0u);
}

// A trip to the background while the dialog is open stores the progress,
// which draws a new snapshot in place of the old one: the dialog still saves
// the picture it shows (the ASan build catches a dialog that kept a pointer
// to the snapshot it was opened with).
TEST_F(SaveLayerTest, SaveAfterATripToTheBackgroundWritesThePictureTheDialogShows) {
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(30, 0), 6);
    SaveLayer* dialog = openDialog(scene);
    ASSERT_NE(dialog, nullptr);
    const tin::Image* shown = scene->getPaintingImage();
    const int width = shown->getWidth(), height = shown->getHeight();
    scene->save();  // what the background does
    ASSERT_NE(scene->getPaintingImage(), nullptr);
    tap(widgetCentre(dialog, "save"));
    frames(1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Saved!");
    ASSERT_EQ(gallery().size(), 1u);
    EXPECT_EQ(decodedSize(m_sdcard + "/Tintaro/" + gallery()[0]), std::make_pair(width, height));
}

TEST_F(SaveLayerTest, CloseWritesNothingShowsNoToastAndAsksForNoAd) {
    GameScene* scene = open();
    SaveLayer* dialog = openDialog(scene);
    ASSERT_NE(dialog, nullptr);
    tap(widgetCentre(dialog, "close"));
    frames(1);
    EXPECT_EQ(scene->getSaveLayer(), nullptr);
    EXPECT_TRUE(gallery().empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(AdsManager::getInstance()->getRequests().empty());
}

TEST_F(SaveLayerTest, AFailedWriteSaysSoAndStillCloses) {
    GameScene* scene = open();
    // The gallery folder's place is taken by a file: nothing can go in it.
    tin::FileUtils::getInstance()->createDirectory(m_sdcard);
    std::FILE* blocker = std::fopen((m_sdcard + "/Tintaro").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    SaveLayer* dialog = openDialog(scene);
    ASSERT_NE(dialog, nullptr);
    tap(widgetCentre(dialog, "save"));
    frames(1);
    EXPECT_EQ(scene->getSaveLayer(), nullptr);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Save failed!");
}

// After a save the child sees the picture fly into the gallery button and
// hears the character; a failed save shows and says none of it.
TEST_F(SaveLayerTest, ASavedPictureFliesIntoTheGalleryButtonAndTheCharacterSaysSo) {
    GameScene* scene = open();
    SaveLayer* dialog = openDialog(scene);
    ASSERT_NE(dialog, nullptr);
    effectsPlayed();
    tap(widgetCentre(dialog, "save"));
    frames(1);
    EXPECT_TRUE(played(effectsPlayed(), SaveLayer::kSavedVoice));
    EXPECT_TRUE(AudioHelper::getInstance()->isDucked()) << "the music makes room for the line";
    tin::Node* flight = scene->getChildByName(SavedFlight::kName);
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->getChildrenCount(), 2u);
    tin::Node* picture = flight->getChildren().back();
    const tin::Vec2 target = SavedFlight::buttonPosition();
    const float before = picture->getPosition().distance(target);
    const float scaleBefore = picture->getScale();
    tin::Node* tick = flight->getChildren().front()->getChildByName(SavedFlight::kTickName);
    ASSERT_NE(tick, nullptr) << "a tick says saved to a child who cannot read";
    EXPECT_EQ(tick->getScale(), 0.0f) << "not before the picture is in";
    wait(SavedFlight::kFlightSeconds / 2);
    EXPECT_LT(picture->getPosition().distance(target), before);
    EXPECT_LT(picture->getScale(), scaleBefore);
    wait(SavedFlight::kFlightSeconds / 2 + 0.05f);
    EXPECT_EQ(flight->getChildrenCount(), 1u) << "the picture went into the button";
    EXPECT_EQ(flight->getChildren().front()->getPosition(), target);
    wait(0.3f);
    EXPECT_FLOAT_EQ(tick->getScale(), 1.0f) << "the tick showed as the picture went in";
    wait(SavedFlight::kShownSeconds);
    EXPECT_EQ(scene->getChildByName(SavedFlight::kName), nullptr);

    // A save that fails: no flight, no line.
    tin::FileUtils::getInstance()->removeDirectory(m_sdcard + "/Tintaro");
    std::fclose(std::fopen((m_sdcard + "/Tintaro").c_str(), "w"));
    dialog = openDialog(scene);
    ASSERT_NE(dialog, nullptr);
    effectsPlayed();
    tap(widgetCentre(dialog, "save"));
    frames(1);
    EXPECT_FALSE(played(effectsPlayed(), SaveLayer::kSavedVoice));
    EXPECT_EQ(scene->getChildByName(SavedFlight::kName), nullptr);
    EXPECT_EQ(toasts.back(), "Save failed!");
}

TEST(SaveLayerNames, AFileOfTheSameMillisecondIsNotOverwritten) {
    char dir[] = "/tmp/tintaro-gallery-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string folder = std::string(dir) + "/";
    EXPECT_EQ(SaveLayer::galleryFileName(folder, 1700000000123), folder + "1700000000123.jpg");
    std::fclose(std::fopen((folder + "1700000000123.jpg").c_str(), "w"));
    EXPECT_EQ(SaveLayer::galleryFileName(folder, 1700000000123), folder + "1700000000124.jpg");
    tin::FileUtils::getInstance()->removeDirectory(dir);
}
