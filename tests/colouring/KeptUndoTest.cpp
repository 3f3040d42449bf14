// The undo history outlives the colouring scene: kept beside the progress
// picture, it brings undo and redo back after leaving and reopening the
// picture and after a relaunch, byte for byte; it keeps the last steps
// only; and a history that is missing, stale or damaged is dropped with a
// log line, leaving the picture as it was saved.
#include <fstream>

#include "ColouringFixture.h"
#include "Model/PictureProgress.h"
#include "engine/renderer/FramebufferReader.h"

using namespace colouring;

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class KeptUndoTest : public ColouringTest {
protected:
    static void tapUndo(GameScene* scene) { tap(worldCentre(scene->getUndoButton())); }
    static void tapRedo(GameScene* scene) { tap(worldCentre(scene->getRedoButton())); }
    // Leaves with the back control (which saves) and lets the next scene run.
    static void leave(GameScene* scene) {
        tap(widgetCentre(scene, "back"));
        frames(1);
        ASSERT_NE(tin::Director::getInstance()->getRunningScene(), scene);
    }
    // As a new launch finds the writable folder: the singletons read
    // everything afresh and no texture of the last run is cached.
    static void relaunch() {
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(2);
        tin::TextureCache::getInstance()->removeUnusedTextures();
        PackManager::destroyInstance();
        BrushManager::destroyInstance();
    }
    std::string undoFile() const { return PictureProgress(1, 1).undoPath(); }
};

}  // namespace

TEST_F(KeptUndoTest, UndoAndRedoWorkAfterReopeningAndAfterARelaunch) {
    GameScene* scene = open();
    const std::vector<unsigned char> blank = canvasBytes(scene);
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    const std::vector<unsigned char> a = canvasBytes(scene);
    drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
    const std::vector<unsigned char> ab = canvasBytes(scene);
    tap(body(scene));
    const std::vector<unsigned char> abc = canvasBytes(scene);
    tapUndo(scene);  // the dot waits to be redone
    ASSERT_EQ(canvasBytes(scene), ab);
    leave(scene);

    for (bool relaunched : {false, true}) {
        SCOPED_TRACE(relaunched ? "after a relaunch" : "reopened");
        if (relaunched) relaunch();
        tin::test::LogCapture log;
        scene = open();
        EXPECT_TRUE(log.contains("undo history restored")) << log.joined();
        EXPECT_EQ(canvasBytes(scene), ab);
        tapRedo(scene);
        EXPECT_EQ(canvasBytes(scene), abc);
        tapUndo(scene);
        tapUndo(scene);
        EXPECT_EQ(canvasBytes(scene), a);
        tapUndo(scene);
        EXPECT_EQ(canvasBytes(scene), blank);
        tapUndo(scene);  // nothing older
        EXPECT_EQ(canvasBytes(scene), blank);
        for (int i = 0; i < 2; ++i) tapRedo(scene);
        EXPECT_EQ(canvasBytes(scene), ab);
        leave(scene);
    }
}

// The last 20 steps are kept: after 25 dots and a reopening, 20 undo taps
// go back to the canvas of the fifth dot, and a 21st changes nothing.
TEST_F(KeptUndoTest, TheLastTwentyStepsAreKept) {
    GameScene* scene = open();
    std::vector<std::vector<unsigned char>> after;
    for (int i = 0; i < 25; ++i) {
        tap(body(scene) + tin::Vec2(static_cast<float>(i % 5) * 12, (i / 5) * 12.0f));
        after.push_back(canvasBytes(scene));
    }
    leave(scene);
    scene = open();
    EXPECT_EQ(scene->getHistory().undoSteps(), CanvasHistory::kKeptSteps);
    for (size_t i = 0; i < CanvasHistory::kKeptSteps; ++i) tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), after[4]);
    tapUndo(scene);
    EXPECT_EQ(canvasBytes(scene), after[4]);
    EXPECT_LE(readFile(undoFile()).size(), CanvasHistory::kKeptBytes);
}

// Whatever is wrong with the history, the picture opens as it was saved,
// undo has nothing to do, and the next save keeps a history that works.
TEST_F(KeptUndoTest, AMissingStaleOrDamagedHistoryIsDroppedAndThePictureKept) {
    // Two saves: the history of the first does not match the second's picture.
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(40, 10), 8);
    leave(scene);
    const std::string firstHistory = readFile(undoFile());
    ASSERT_FALSE(firstHistory.empty());
    scene = open();
    drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
    const std::vector<unsigned char> saved = canvasBytes(scene);
    leave(scene);
    const std::string history = readFile(undoFile());

    std::string flipped = history;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
    struct Case {
        const char* what;
        std::string bytes;  // empty: no history file
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing", "", "no undo history beside"},
        {"stale: the history of the save before", firstHistory, "does not match the progress picture"},
        {"a byte changed", flipped, "damaged"},
        {"cut short", history.substr(0, history.size() - 7), "damaged"},
        {"not a history", "not a history at all", "not an undo history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty()) {
            std::remove(undoFile().c_str());
        } else {
            writeFile(undoFile(), c.bytes);
        }
        tin::test::LogCapture log;
        scene = open();
        EXPECT_TRUE(log.contains(c.logged)) << log.joined();
        EXPECT_EQ(canvasBytes(scene), saved);
        EXPECT_EQ(scene->getHistory().undoSteps(), 0u);
        tapUndo(scene);
        EXPECT_EQ(canvasBytes(scene), saved);
        // Painting and saving still work, and the new history brings the
        // picture back one undo tap away.
        tap(outside(scene));
        leave(scene);
        scene = open();
        tapUndo(scene);
        EXPECT_EQ(canvasBytes(scene), saved);
        tapRedo(scene);
        tapUndo(scene);  // and back: the picture as saved, for the next case
        scene->save();
        leave(scene);
        writeFile(undoFile(), history);
    }
}
