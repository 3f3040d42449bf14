// The continue-or-reset dialog's files: "reset" deletes the progress picture
// and the thumbnail that exist, "continue" touches nothing, and a cancelled
// touch does nothing at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scene/ContinueLayer.h"
#include "shell/SceneFixture.h"

namespace {

// Shows the dialog on a bare scene and compares the files on disk before and after a tap. The
// files are written before the dialog is opened, and the picture it is opened for decides which of
// them "reset" may delete. The sounds played tell whether a button reacted at all.
class ContinueDialogTest : public shelltest::SceneFixture {
protected:
    ContinueLayer* dialog(int pack, int picture) {
        tin::Scene* scene = run(tin::Scene::create());
        ContinueLayer* layer = ContinueLayer::create(pack, picture);
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        frames(1);
        // Reading the played effects also empties the record, so a test sees only the sounds of
        // its own taps.
        effectsPlayed();
        return layer;
    }
    std::string progress(int pack, int picture) {
        return PackManager::getInstance()->getPackHistoryPicturePath(pack, picture, true);
    }
    std::string thumbnail(int pack, int picture) {
        return PackManager::getInstance()->getPackHistoryLogoPath(pack, picture, true);
    }
    void touchFile(const std::string& path) {
        // The content is of no interest, as the tests ask only whether the file exists.
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile("saved", path));
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(ContinueDialogTest, ResetDeletesTheProgressPictureAndTheThumbnail) {
    touchFile(progress(3, 2));
    touchFile(thumbnail(3, 2));
    // A neighbour in the same pack, to show that the deletion keeps to the exact picture.
    touchFile(thumbnail(3, 3));
    ContinueLayer* layer = dialog(3, 2);
    EXPECT_EQ(layer->getName(), "continueLayer");
    tapWidget(layer, "reset");
    EXPECT_FALSE(exists(progress(3, 2)));
    EXPECT_FALSE(exists(thumbnail(3, 2)));
    EXPECT_TRUE(exists(thumbnail(3, 3))) << "another picture's file went too";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
}

TEST_F(ContinueDialogTest, ResetWithOnlyAThumbnailDeletesIt) {
    // No progress picture is written, so the reset has to get past the missing file and still
    // reach the thumbnail.
    touchFile(thumbnail(1, 4));
    ContinueLayer* layer = dialog(1, 4);
    tapWidget(layer, "reset");
    EXPECT_FALSE(exists(thumbnail(1, 4)));
}

TEST_F(ContinueDialogTest, ContinueTouchesNoFile) {
    touchFile(progress(3, 2));
    touchFile(thumbnail(3, 2));
    ContinueLayer* layer = dialog(3, 2);
    tapWidget(layer, "continue");
    EXPECT_TRUE(exists(progress(3, 2)));
    EXPECT_TRUE(exists(thumbnail(3, 2)));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
}

TEST_F(ContinueDialogTest, ACancelledTouchDoesNothing) {
    touchFile(progress(3, 2));
    ContinueLayer* layer = dialog(3, 2);
    tin::Scene* scene = running();
    for (const char* name : {"reset", "continue"}) {
        // Pressed but not released: the frame lets the button take the touch before it is
        // cancelled. Both buttons are tried on one dialog, so the first cancel must leave it open.
        press(centreOf(widget(layer, name)));
        frames(1);
        tin::Director::getInstance()->getTouchInput()->cancelAll();
        frames(1);
    }
    EXPECT_TRUE(exists(progress(3, 2)));
    // Neither button may click, because the record covers both rounds.
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(scene->getChildByName(ContinueLayer::kName), layer);
}

}  // namespace
