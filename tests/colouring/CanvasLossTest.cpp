// A GL context lost without the canvas's painting read back first (its
// read-back failed). The canvas is drawn again
// from the undo history; where there is none (its read-back of the opened
// canvas failed), the earlier colouring stays under whatever is painted,
// and the save never writes the blank canvas over it.
#include <cstring>
#include <memory>
#include <utility>

#include "ColouringFixture.h"
#include "ContextSwitch.h"
#include "engine/base/Random.h"

using namespace colouring;

// The GL driver that fails on purpose (tests/support/glfaults), linked in
// front of the real one: "" passes every call through.
extern "C" bool tinGLFaultSet(const char* choice);

namespace {

class CanvasLossTest : public ColouringTest {
protected:
    void SetUp() override {
        ColouringTest::SetUp();
        m_contexts.reset(new ContextSwitch(context));
    }
    void TearDown() override {
        tinGLFaultSet("");
        m_contexts.reset();
        ColouringTest::TearDown();
    }

    static tin::RefPtr<tin::Image> decoded(const std::string& path) {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        EXPECT_TRUE(image->initWithFile(path)) << path;
        return image;
    }
    // A channel of a pixel (straight alpha) as it shows over the white paper.
    static int shown(const unsigned char* p, int c) { return (p[c] * p[3] + 127) / 255 + 255 - p[3]; }
    // Pixels of `earlier` that show other than white paper, and how many of
    // them `later` still shows so (each channel within two levels).
    static std::pair<int, int> keptOf(const tin::Image& earlier, const tin::Image& later) {
        int painted = 0, kept = 0;
        for (size_t i = 0; i < earlier.getDataLen(); i += 4) {
            const unsigned char* a = earlier.getData() + i;
            if (shown(a, 0) == 255 && shown(a, 1) == 255 && shown(a, 2) == 255) continue;
            ++painted;
            const unsigned char* b = later.getData() + i;
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(shown(a, c) - shown(b, c)) <= 2;
            if (same) ++kept;
        }
        return {painted, kept};
    }
    // Pixels in which two pictures differ.
    static int changed(const tin::Image& a, const tin::Image& b) {
        int n = 0;
        for (size_t i = 0; i < a.getDataLen(); i += 4)
            if (std::memcmp(a.getData() + i, b.getData() + i, 4) != 0) ++n;
        return n;
    }

    // A stroke on the cat's head, saved; the scene is then left unsaved.
    tin::RefPtr<tin::Image> colourTheHead() {
        GameScene* scene = open();
        drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
        scene->save();
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(2);
        return decoded(historyPicture());
    }

    std::unique_ptr<ContextSwitch> m_contexts;
};

}  // namespace

TEST_F(CanvasLossTest, LostAfterLoadingEveryFinishedStrokeIsDrawnAgainAndUndoStillWorks) {
    colourTheHead();
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(30, 20), 8);
    tin::RefPtr<tin::Image> painted(scene->getScribble()->getCanvas()->newImage());
    painted->release();

    tin::test::LogCapture log;
    m_contexts->lose(scene->getScribble()->getCanvas()->getTexture());
    frames(1);
    EXPECT_TRUE(log.contains("it is drawn again from the undo history")) << log.joined();
    tin::RefPtr<tin::Image> after(scene->getScribble()->getCanvas()->newImage());
    after->release();
    EXPECT_EQ(changed(*painted, *after), 0);
    EXPECT_FALSE(scene->keepsProgressUnderCanvas());

    // The belly stroke is undone exactly: what the opening showed is back.
    tap(worldCentre(scene->getUndoButton()));
    scene->save();
    const std::pair<int, int> kept = keptOf(*decoded(historyPicture()), *painted);
    EXPECT_GT(kept.first, 500);
    EXPECT_EQ(kept.second, kept.first) << "undo after the loss changed the head";
    EXPECT_GT(changed(*decoded(historyPicture()), *painted), 500) << "the belly stroke was not undone";
}

TEST_F(CanvasLossTest, WithoutAnUndoHistoryTheSaveLaysThePaintingOverTheEarlierColouring) {
    const tin::RefPtr<tin::Image> earlier = colourTheHead();
    // The opening reads the canvas back twice: to check the restore, then
    // for the history's copy, which fails.
    tin::test::LogCapture log;
    ASSERT_TRUE(tinGLFaultSet("readpixels@1"));
    GameScene* scene = open();
    tinGLFaultSet("");
    ASSERT_TRUE(log.contains("progress restored")) << log.joined();
    ASSERT_FALSE(scene->getHistory().isStarted()) << log.joined();

    m_contexts->lose(scene->getScribble()->getCanvas()->getTexture());
    frames(1);
    EXPECT_FALSE(log.contains("it is drawn again from the undo history"));
    drag(belly(scene), belly(scene) + tin::Vec2(30, 20), 8);
    scene->save();
    EXPECT_TRUE(log.contains("saves lay the new painting over")) << log.joined();
    EXPECT_TRUE(scene->keepsProgressUnderCanvas());
    drag(belly(scene), belly(scene) + tin::Vec2(30, 20), 8);
    scene->save();
    const tin::RefPtr<tin::Image> saved = decoded(historyPicture());
    const std::pair<int, int> kept = keptOf(*earlier, *saved);
    EXPECT_GT(kept.first, 500);
    EXPECT_EQ(kept.second, kept.first) << "the save wrote over the earlier colouring";
    EXPECT_GT(changed(*earlier, *saved), 500) << "the new stroke is not in the file";

    // The next opening shows both.
    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    frames(2);
    GameScene* again = open();
    tin::RefPtr<tin::Image> shown(again->getScribble()->getCanvas()->newImage());
    shown->release();
    const std::pair<int, int> onScreen = keptOf(*saved, *shown);
    EXPECT_EQ(onScreen.second, onScreen.first);
}

// A host that sees a new context without a pause read nothing back: the
// region map the strokes are held to comes back from the segmentation's own
// copy, so a stroke afterwards paints as the same stroke did before the
// loss, all of it inside the region where it began.
TEST_F(CanvasLossTest, AfterALossWithoutAPauseAStrokeStillPaintsItsRegionAndNothingElse) {
    GameScene* scene = open();
    const tin::Vec2 from = belly(scene);
    const tin::Color4B region = regionAt(scene, from);
    // Out of the belly through the body and the head, over the outlines.
    const tin::Vec2 path[] = {from + tin::Vec2(15, 5), from + tin::Vec2(30, 10),  body(scene), head(scene),
                              outside(scene),          from + tin::Vec2(-20, -20)};
    const auto stroke = [&] {
        tin::useFixedRandomSequence(5);
        press(0, from);
        frames(1);
        for (const tin::Vec2& p : path) {
            move(0, p);
            frames(1);
        }
        release(0, path[5]);
        frames(1);
    };
    stroke();
    const std::vector<unsigned char> painted = canvasBytes(scene);
    tap(worldCentre(scene->getUndoButton()));

    m_contexts->loseWithoutPause();
    frames(1);
    stroke();
    int inside = 0, astray = 0;
    Canvas(scene->getScribble()).forEachPainted([&](int x, int y) {
        ++(regionAt(scene, canvasToWorld(scene, x, y)) == region ? inside : astray);
    });
    EXPECT_GT(inside, 500) << "the stroke after the loss barely painted";
    EXPECT_EQ(astray, 0) << "painted outside its region";
    EXPECT_TRUE(canvasBytes(scene) == painted) << "the stroke painted otherwise than before the loss";
}
