// The continue-or-reset dialog: neither answer touches a file ("reset" opens
// the colouring scene blank, the saved colouring one undo tap away), a
// cancelled touch does nothing at all, and the back key or a tap outside the
// board closes the question over the scene beneath.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scene/ContinueLayer.h"
#include "Scene/GameScene.h"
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

// Whatever files the picture has, a reset keeps them all: they go only when
// the child has painted on the blank page and it was saved.
TEST_F(ContinueDialogTest, ResetKeepsTheFilesAndOpensThePictureBlank) {
    struct Case {
        const char* what;
        int picture;
        bool progress, thumbnail;
    };
    for (const Case& c : {Case{"both files", 2, true, true}, Case{"only a thumbnail", 4, false, true}}) {
        SCOPED_TRACE(c.what);
        if (c.progress) touchFile(progress(1, c.picture));
        if (c.thumbnail) touchFile(thumbnail(1, c.picture));
        touchFile(thumbnail(1, 3));
        ContinueLayer* layer = dialog(1, c.picture);
        EXPECT_EQ(layer->getName(), "continueLayer");
        tapWidget(layer, "reset");
        EXPECT_EQ(exists(progress(1, c.picture)), c.progress);
        EXPECT_EQ(exists(thumbnail(1, c.picture)), c.thumbnail);
        EXPECT_TRUE(exists(thumbnail(1, 3)));
        auto* scene = dynamic_cast<GameScene*>(running());
        ASSERT_NE(scene, nullptr) << "the colouring scene did not open";
        EXPECT_EQ(scene->getPictureIndex(), c.picture);
        EXPECT_TRUE(scene->opensBlank());
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
    }
}

TEST_F(ContinueDialogTest, ContinueTouchesNoFile) {
    touchFile(progress(3, 2));
    touchFile(thumbnail(3, 2));
    ContinueLayer* layer = dialog(3, 2);
    tapWidget(layer, "continue");
    EXPECT_TRUE(exists(progress(3, 2)));
    EXPECT_TRUE(exists(thumbnail(3, 2)));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
    auto* scene = dynamic_cast<GameScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->opensBlank());
}

// The back key and a tap on the shade off the board close the question: the
// scene beneath stays, nothing opens, no file changes, and the dialog's
// owner hears that the child stays. A tap on the board itself does nothing.
TEST_F(ContinueDialogTest, TheBackKeyOrATapOutsideClosesTheQuestion) {
    struct Case {
        const char* what;
        std::function<void(ContinueLayer*)> act;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"back key", [this](ContinueLayer*) { backKey(); }, true},
        {"tap in a corner", [this](ContinueLayer*) { tap(tin::Vec2(20, 20)); }, true},
        {"tap above the board",
         [this](ContinueLayer* layer) {
             tin::ui::Widget* board = widget(layer, "board");
             const tin::Rect box = board->getBoundingBox();
             tap(board->getParent()->convertToWorldSpace(tin::Vec2(box.getMidX(), box.getMaxY() + 30)));
         },
         true},
        {"tap on the board", [this](ContinueLayer* layer) { tapWidget(layer, "board"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        touchFile(progress(3, 2));
        ContinueLayer* layer = dialog(3, 2);
        tin::Scene* scene = running();
        int stays = 0;
        layer->setOnStay([&stays] { ++stays; });
        c.act(layer);
        frames(1);
        EXPECT_EQ(running(), scene);
        EXPECT_EQ(scene->getChildByName(ContinueLayer::kName) == nullptr, c.closes);
        EXPECT_EQ(stays, c.closes ? 1 : 0);
        EXPECT_TRUE(exists(progress(3, 2)));
        if (!c.closes) layer->removeFromParent();
    }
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
