// Undo and redo through the scene's controls: every stroke, dot, stamp and
// reset is one step, restored pixel for pixel (also zoomed and panned); no
// step, or a finger on the picture, and undo does nothing; the reset asks
// first, and leaving after one stores the blank page.
#include <cstring>

#include "ColouringFixture.h"
#include "Scene/PaintMode.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/ui/Button.h"

using namespace colouring;

namespace {

// The canvas's own bytes (premultiplied, as the render target holds them).
class UndoTest : public ColouringTest {
protected:
    static void tapUndo(GameScene* scene) { tap(worldCentre(scene->getUndoButton())); }
    static void tapRedo(GameScene* scene) { tap(worldCentre(scene->getRedoButton())); }
    static void tapReset(GameScene* scene) {
        if (!scene->isMenuOpen()) {
            tap(widgetCentre(scene, "save"));
            wait(0.4f);
        }
        tap(worldCentre(scene->getMenuButtons()[0]));
        frames(1);
    }
};

constexpr int kSeal = 6;

}  // namespace

TEST_F(UndoTest, UndoAndRedoRestoreTheCanvasByteForByteAlsoZoomedAndPanned) {
    GameScene* scene = open();
    ASSERT_NE(scene->getUndoButton(), nullptr);
    ASSERT_NE(scene->getRedoButton(), nullptr);
    const std::vector<unsigned char> blank = canvasBytes(scene);
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    const std::vector<unsigned char> afterA = canvasBytes(scene);
    drag(belly(scene) + tin::Vec2(20, -15), belly(scene) + tin::Vec2(-30, 25), 8);  // over A
    tap(head(scene));                                                               // a dot
    const std::vector<unsigned char> afterB = canvasBytes(scene);
    ASSERT_NE(afterA, blank);
    ASSERT_NE(afterB, afterA);
    EXPECT_EQ(scene->getHistory().undoSteps(), 3u);

    tapUndo(scene);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), afterA);
    tapRedo(scene);
    tapRedo(scene);
    EXPECT_EQ(canvasBytes(scene), afterB);

    // Zoomed in and panned: a stroke and its undo.
    pinch(belly(scene), 100, 300, 4);
    ASSERT_GT(scene->getColouringLayer()->getScale(), 1.5f);
    drag(body(scene), body(scene) + tin::Vec2(150, 40), 10);
    ASSERT_NE(canvasBytes(scene), afterB);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), afterB);
    for (int i = 0; i < 3; ++i) tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), blank);
    EXPECT_EQ(scene->getHistory().undoSteps(), 0u);
    EXPECT_EQ(scene->getHistory().redoSteps(), 4u);

    // A new step drops what was undone.
    tap(head(scene));
    EXPECT_EQ(scene->getHistory().redoSteps(), 0u);
    const std::vector<unsigned char> dot = canvasBytes(scene);
    tapRedo(scene);
    EXPECT_EQ(canvasBytes(scene), dot);
}

TEST_F(UndoTest, WithNoStepOrAFingerOnThePictureUndoDoesNothing) {
    GameScene* scene = open();
    const std::vector<unsigned char> blank = canvasBytes(scene);
    tapUndo(scene);
    tapRedo(scene);
    EXPECT_EQ(canvasBytes(scene), blank);
    EXPECT_FALSE(scene->isDirty());

    tap(head(scene));  // one step
    const std::vector<unsigned char> dot = canvasBytes(scene);
    // A stroke in progress: the undo tap (a second finger) changes nothing,
    // and the stroke becomes its own step when the finger lifts.
    const tin::Vec2 from = belly(scene);
    press(0, from);
    frames(1);
    move(0, from + tin::Vec2(50, 0));
    frames(1);
    ASSERT_NE(dynamic_cast<PaintMode*>(scene->getCurrentMode()), nullptr);
    const tin::Vec2 undo = worldCentre(scene->getUndoButton());
    press(1, undo);
    frames(1);
    release(1, undo);
    frames(1);
    move(0, from + tin::Vec2(60, 10));
    frames(1);
    release(0, from + tin::Vec2(60, 10));
    frames(1);
    EXPECT_EQ(scene->getHistory().undoSteps(), 2u);
    EXPECT_EQ(scene->getHistory().redoSteps(), 0u);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), dot);
}

TEST_F(UndoTest, StampsAreStepsAndTwentyFiveStepsAllGoBackWithinTheMemoryBound) {
    GameScene* scene = open();
    const std::vector<unsigned char> blank = canvasBytes(scene);
    for (int i = 0; i < 20; ++i)
        tap(body(scene) + tin::Vec2(static_cast<float>(i % 5) * 12, (i / 5) * 12.0f));
    choosePen(scene, kSeal);
    for (int i = 0; i < 5; ++i) tap(outside(scene) - tin::Vec2(0, i * 40.0f));
    EXPECT_EQ(scene->getHistory().undoSteps(), 25u);
    EXPECT_LT(scene->getHistory().byteSize(), CanvasHistory::kDefaultBudget);
    for (int i = 0; i < 25; ++i) tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), blank);
    EXPECT_TRUE(scene->isDirty());
}

TEST_F(UndoTest, TheResetAsksFirstIsOneStepAndLeavingThenStoresTheBlankPage) {
    // A picture coloured earlier.
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    tap(widgetCentre(scene, "back"));
    frames(1);
    ASSERT_TRUE(exists(historyPicture()));

    scene = open();
    const std::vector<unsigned char> coloured = canvasBytes(scene);
    ASSERT_FALSE(scene->isDirty());
    const size_t kept = 1;  // the stroke of the first visit, kept with the progress
    EXPECT_EQ(scene->getHistory().undoSteps(), kept);
    tapReset(scene);
    answerReset(scene, false);  // the coloured page: keep it
    EXPECT_EQ(canvasBytes(scene), coloured);
    EXPECT_EQ(scene->getHistory().undoSteps(), kept);
    EXPECT_FALSE(scene->isDirty());

    tapReset(scene);
    tap(head(scene));  // the question covers the picture: no dot
    EXPECT_EQ(scene->getHistory().undoSteps(), kept);
    answerReset(scene, true);  // the blank page: wipe it
    EXPECT_EQ(scene->getChildByName(ResetLayer::kName), nullptr);
    const std::vector<unsigned char> wiped = canvasBytes(scene);
    EXPECT_EQ(wiped, std::vector<unsigned char>(wiped.size(), 255));  // white paper, as a fresh canvas
    EXPECT_EQ(scene->getHistory().undoSteps(), kept + 1);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), coloured);
    tapRedo(scene);
    EXPECT_EQ(canvasBytes(scene), wiped);
    tap(widgetCentre(scene, "back"));
    frames(1);
    ASSERT_NE(tin::Director::getInstance()->getRunningScene(), scene);

    // The progress picture is the blank page: reopened, nothing comes back.
    tin::RefPtr<tin::Image> saved(new tin::Image());
    saved->release();
    ASSERT_TRUE(saved->initWithFile(historyPicture()));
    for (size_t i = 0; i < saved->getDataLen(); ++i) ASSERT_EQ(saved->getData()[i], 255) << i;
    scene = open();
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
}

TEST_F(UndoTest, AnUndoneStrokeIsNotInTheProgressFiles) {
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    tin::RefPtr<tin::Image> afterA(scene->getScribble()->getCanvas()->newImage());
    afterA->release();
    drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
    tapUndo(scene);
    scene->save();
    tin::RefPtr<tin::Image> saved(new tin::Image());
    saved->release();
    ASSERT_TRUE(saved->initWithFile(historyPicture()));
    ASSERT_EQ(saved->getDataLen(), afterA->getDataLen());
    EXPECT_EQ(std::memcmp(saved->getData(), afterA->getData(), saved->getDataLen()), 0);
}
