// "reset" in the continue-or-reset question opens the picture blank with
// the saved colouring as its first undo step: one undo tap brings it back,
// and the saved files stay as they were until the child has painted on the
// blank page and it was saved.
#include <fstream>

#include "ColouringFixture.h"
#include "Scene/ContinueLayer.h"
#include "engine/renderer/FramebufferReader.h"

using namespace colouring;

namespace {

class BlankStartTest : public ColouringTest {
protected:
    static void tapUndo(GameScene* scene) { tap(worldCentre(scene->getUndoButton())); }
    static void tapRedo(GameScene* scene) { tap(worldCentre(scene->getRedoButton())); }
    static void leave(GameScene* scene) {
        tap(widgetCentre(scene, "back"));
        frames(1);
    }
    // The question over a scene, answered with a tap; the colouring scene
    // it opens, loaded and started.
    GameScene* answer(const char* button) {
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(2);
        ContinueLayer* question = ContinueLayer::create(1, 1);
        tin::Director::getInstance()->getRunningScene()->addChild(question);
        frames(1);
        tap(widgetCentre(question, button));
        frames(1);
        auto* scene = dynamic_cast<GameScene*>(tin::Director::getInstance()->getRunningScene());
        EXPECT_NE(scene, nullptr) << "no colouring scene";
        if (!scene) return nullptr;
        EXPECT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0));
        if (scene->getLoadingLayer()->getTapToStart())
            tap(worldCentre(scene->getLoadingLayer()->getTapToStart()));
        wait(0.5f);
        return scene;
    }
    struct Files {
        std::string picture, logo;
        bool operator==(const Files& o) const { return picture == o.picture && logo == o.logo; }
    };
    Files files() const { return Files{readFile(historyPicture()), readFile(historyLogo())}; }
};

}  // namespace

TEST_F(BlankStartTest, ResetOpensBlankWithTheColouringOneUndoAway) {
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    const std::vector<unsigned char> coloured = canvasBytes(scene);
    leave(scene);
    const Files before = files();
    ASSERT_FALSE(before.picture.empty());
    ASSERT_FALSE(before.logo.empty());

    // Blank, with the colouring one undo tap away; leaving without painting
    // keeps the files, also after the undo brought the colouring back.
    for (bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "undone, then left" : "left at once");
        scene = answer("reset");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
        EXPECT_FALSE(scene->isDirty());
        if (undone) {
            tapUndo(scene);
            EXPECT_EQ(canvasBytes(scene), coloured);
            tapRedo(scene);
            tapUndo(scene);
        }
        leave(scene);
        EXPECT_EQ(readFile(historyPicture()), before.picture);
        if (!undone) {
            EXPECT_TRUE(files() == before);
        }
    }

    // Painted on the blank page and saved: now the files hold the new page,
    // and the old colouring is still two undo taps away (the stroke, the reset).
    scene = answer("reset");
    ASSERT_NE(scene, nullptr);
    tap(head(scene));
    const std::vector<unsigned char> dot = canvasBytes(scene);
    leave(scene);
    EXPECT_NE(readFile(historyPicture()), before.picture);
    EXPECT_NE(readFile(historyLogo()), before.logo);
    scene = answer("continue");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(canvasBytes(scene), dot);
    tapUndo(scene);
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), coloured);
}
