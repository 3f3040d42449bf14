// The choose scene's hand-over by custom events: the burst and the first
// page's preloading when a book starts opening, the fade through white that
// swaps the shelf for the page browser, and the way back to a new shelf.
#include <gtest/gtest.h>

#include "Scene/BookNumber.h"
#include "Scene/ChooseScene.h"
#include "Scene/PackLayer.h"
#include "Scene/PictureLayer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "network/NetworkTestSupport.h"
#include "shell/SceneFixture.h"
#include "support/LogCapture.h"

namespace {

// Drives the choose scene from outside, by dispatching the custom events it listens for and then
// stepping time or frames to see which of shelf, page browser, white overlay and burst exist. An
// opening takes two events in order: the start carries the book's name as a C string, the end
// carries three ints with the pack and the picture count first. A third event, without data, leads
// back to the shelf. Texture loading runs in the background, so it is awaited by pumping the main
// queue and not by stepping time.
class ChooseSceneTest : public shelltest::SceneFixture {
protected:
    // The event's user data is an untyped, non-const pointer, hence the cast. The string is passed
    // without a copy here and has to stay valid throughout the dispatch.
    void startTurning(const char* name) {
        tin::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ChooseScene::kEventStartTurning, const_cast<char*>(name));
    }
    void endTurning(int pack, int count) {
        // This array lives only until the helper returns, so the scene must take its numbers out
        // during the dispatch; `getHandOver` is read after that.
        int numbers[3] = {pack, count, 0};
        tin::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ChooseScene::kEventEndTurning,
                                                                                numbers);
    }
    tin::TextureCache* textures() { return tin::TextureCache::getInstance(); }
    // The texture cache is looked up by full path, so the pack's relative picture path has to be
    // resolved first or the lookup would find nothing.
    std::string linePath(int pack, int picture) {
        return tin::FileUtils::getInstance()->fullPathForFilename(
            PackManager::getInstance()->getPackPicturePath(pack, picture, false));
    }
};

TEST_F(ChooseSceneTest, StartOfTheOpeningShowsTheBurstForTwoSecondsAndLoadsTheFirstPage) {
    ChooseScene* choose = run(ChooseScene::create(true, 0, 0));
    // Empties the cache so that the textures found below can only have been loaded by the event.
    textures()->removeAllTextures();
    startTurning("book-3.png");
    ASSERT_NE(choose->getBookParticle(), nullptr);
    EXPECT_EQ(choose->getBookParticle()->getParent(), choose);
    // One above the white overlay's 54, so the burst is drawn over the white and not hidden by it.
    EXPECT_EQ(choose->getBookParticle()->getLocalZOrder(), 55);
    // Pictures 1 to 4 of pack 3 load in the background.
    EXPECT_TRUE(tintest::pumpMainQueueUntil(
        [&] {
            // Polled until all four are there; one missing picture keeps the wait going until the
            // limit given below.
            for (int i = 1; i <= 4; ++i)
                if (!textures()->getTextureForKey(linePath(3, i))) return false;
            return true;
        },
        20));
    EXPECT_EQ(textures()->getTextureForKey(linePath(3, 5)), nullptr);
    // The two steps lie on either side of the two seconds: the burst is present after 1.9 s and
    // gone after 2.1 s, which leaves room for rounding to whole frames.
    seconds(1.9f);
    EXPECT_NE(choose->getBookParticle(), nullptr);
    seconds(0.2f);
    EXPECT_EQ(choose->getBookParticle(), nullptr);
    EXPECT_EQ(choose->getChildrenCount(), 2u);  // the shelf and the white layer
}

TEST_F(ChooseSceneTest, ABookNameWithoutADigitLogsErrorAndStillBursts) {
    ChooseScene* choose = run(ChooseScene::create(true, 0, 0));
    tin::test::LogCapture log;
    // Taken before the event, so an equal count afterwards means that the unreadable name queued
    // no loading. The failed check is logged and does not stop the handler, as the burst still
    // appears.
    const size_t pending = textures()->getPendingAsyncCount();
    startTurning("book-x.png");
    EXPECT_TRUE(log.contains("Assert failed: error"));
    EXPECT_TRUE(log.contains("ChooseScene"));
    EXPECT_NE(choose->getBookParticle(), nullptr);
    EXPECT_EQ(textures()->getPendingAsyncCount(), pending);
}

TEST_F(ChooseSceneTest, EndOfTheOpeningFadesThroughWhiteWhileThePageBrowserReplacesTheShelf) {
    ChooseScene* choose = run(ChooseScene::create(true, 0, 0));
    tin::LayerColor* white = choose->getWhiteOverlay();
    ASSERT_NE(white, nullptr);
    EXPECT_FALSE(white->isVisible());
    EXPECT_EQ(white->getLocalZOrder(), 54);
    tin::test::LogCapture log;
    endTurning(3, 6);
    // The numbers are stored at once, while the swap that uses them comes only later in the fade.
    EXPECT_EQ(choose->getHandOver(), (std::vector<int>{3, 6}));
    // The steps add up from the end event: hidden at 0.38 s, faint at 0.48 s, above 200 of 255 at
    // 0.88 s, swapped by 0.93 s. The opacity limits are loose so that a frame more or less does
    // not matter.
    seconds(0.38f);
    EXPECT_FALSE(white->isVisible());
    EXPECT_NE(choose->getShelf(), nullptr);
    seconds(0.1f);  // 0.48 s
    EXPECT_TRUE(white->isVisible());
    EXPECT_LT(white->getOpacity(), 80);
    seconds(0.4f);  // 0.88 s: almost white, the shelf still there
    EXPECT_GT(white->getOpacity(), 200);
    EXPECT_NE(choose->getShelf(), nullptr);
    seconds(0.05f);  // 0.93 s: swapped under full white
    EXPECT_EQ(choose->getShelf(), nullptr);
    ASSERT_NE(choose->getPageBrowser(), nullptr);
    EXPECT_EQ(choose->getPageBrowser()->getPackIndex(), 3);
    EXPECT_EQ(choose->getPageBrowser()->getPictureCount(), 6);
    EXPECT_TRUE(log.contains("3, 6"));
    seconds(0.5f);  // 1.43 s: clear again
    EXPECT_EQ(white->getOpacity(), 0);
    seconds(0.2f);
    // At 1.63 s the overlay must be idle as well as clear, so no action is left over from this
    // fade when the next one starts.
    EXPECT_EQ(white->getNumberOfRunningActions(), 0u);
}

TEST_F(ChooseSceneTest, BackFromThePageBrowserBringsANewShelfOnTheNextFrameAndDropsTheBurst) {
    // With false the scene starts in the page browser, with no shelf; the other tests pass true
    // and start at the shelf.
    ChooseScene* choose = run(ChooseScene::create(false, 2, 6));
    ASSERT_NE(choose->getPageBrowser(), nullptr);
    EXPECT_EQ(choose->getShelf(), nullptr);
    // Only one frame passes after this, far less than the burst's two seconds, so its
    // disappearance below is due to the way back and not to its own timing.
    startTurning("book-2.png");
    ASSERT_NE(choose->getBookParticle(), nullptr);
    tin::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ChooseScene::kEventFromPictureToPack, nullptr);
    EXPECT_NE(choose->getPageBrowser(), nullptr) << "not before the next frame";
    frames(1);
    EXPECT_EQ(choose->getPageBrowser(), nullptr);
    EXPECT_EQ(choose->getBookParticle(), nullptr);
    ASSERT_NE(choose->getShelf(), nullptr);
    EXPECT_EQ(choose->getShelf()->getParent(), choose);
    // The way back does not use the white fade: the shelf is there after one frame with the
    // overlay still hidden.
    EXPECT_FALSE(choose->getWhiteOverlay()->isVisible());
}

// Looking through every book (its opening, every page of the browser, back
// to the shelf) reads its pictures and their progress, and leaves no folder
// behind in the writable folder.
TEST_F(ChooseSceneTest, LookingThroughEveryBookLeavesNoFolderBehind) {
    PackManager* packs = PackManager::getInstance();  // the packs' roots, made at launch
    // Read after the pack manager exists, since the roots it makes would otherwise look like
    // folders left behind by the first book.
    const std::vector<std::string> before = writtenFolders();
    ChooseScene* choose = run(ChooseScene::create(true, 0, 0));
    std::vector<std::pair<int, std::string>> books;
    for (int pack = 1; pack <= packs->localPackCount(); ++pack)
        books.push_back({pack, "book-" + std::to_string(pack) + ".png"});
    // This pack lies outside the numbered local ones and has a book name of its own, so the loop
    // above does not reach it.
    books.push_back({packs->myPagesPack(), kMyPagesBook});  // empty: the first page kept makes its folder
    for (const auto& [pack, name] : books) {
        startTurning(name.c_str());
        endTurning(pack, packs->getPictureCount(pack));
        // Long enough for the swap, done by 0.93 s, and for the white to clear again by 1.43 s, so
        // the taps below meet the finished browser.
        seconds(1.5f);
        // Fetched anew for every book, because each way back removes the browser and each opening
        // makes another.
        PictureLayer* browser = choose->getPageBrowser();
        ASSERT_NE(browser, nullptr) << "book " << pack;
        // The browser opens on page 1, so one tap fewer than there are pages reaches the last:
        // three pages take two taps, and a single page takes none.
        for (int page = 1; page < browser->getPageCount(); ++page) {
            tapWidget(browser, PictureLayer::kNextPage);
            seconds(1.0f);
        }
        EXPECT_EQ(browser->getCurrentPage(), browser->getPageCount()) << "book " << pack;
        tin::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ChooseScene::kEventFromPictureToPack, nullptr);
        frames(1);
        ASSERT_NE(choose->getShelf(), nullptr) << "book " << pack;
        // Compared after each book and not just once at the end, so a failure names the book that
        // left the folder.
        EXPECT_EQ(writtenFolders(), before) << "book " << pack;
    }
}

TEST_F(ChooseSceneTest, AGoneSceneHearsNoMoreEvents) {
    {
        tin::RefPtr<ChooseScene> choose(ChooseScene::create(true, 0, 0));
        // The pool holds a reference of its own. Without this the scene would outlive the block
        // and the events below would reach a living object, proving nothing.
        tin::AutoreleasePool::getInstance()->clear();
    }
    // Dispatched to a destroyed scene, this would crash or be reported by ASan.
    startTurning("book-1.png");
    // Both opening events are sent, since each has its own listener that must have gone with the
    // scene. The frame after them gives any work they might have scheduled the chance to run.
    endTurning(1, 6);
    frames(1);
}

}  // namespace

namespace {

TEST_F(ChooseSceneTest, TheFirstEntryOfAFirstLaunchClearsTheFlagInMemoryOnly) {
    // The flag has to be set beforehand, or the expectation after the scene's creation would hold
    // without the scene having done anything.
    ASSERT_TRUE(AppManager::getInstance()->isFirstLaunchApp());
    run(ChooseScene::create(true, 0, 0));
    EXPECT_FALSE(AppManager::getInstance()->isFirstLaunchApp());
    // Checked again after a restart, so the cleared state must hold in the next launch as well as
    // in the running one.
    restart();
    EXPECT_FALSE(AppManager::getInstance()->isFirstLaunchApp()) << "a later launch is never a first";
}

}  // namespace
