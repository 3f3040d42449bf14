// The page browser: which picture each sheet shows on each page, thumbnails
// before line art (and a rewritten thumbnail fresh), the page turn and what
// is ignored during it, leaving, and the stored picture count.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Model/TNPackManager.h"
#include "Scene/ChooseScene.h"
#include "Scene/ContinueLayer.h"
#include "Scene/PictureLayer.h"
#include "engine/base/EventListener.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "shell/SceneFixture.h"
#include "support/LogCapture.h"

namespace {

class PageBrowserTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_back = tin::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ChooseScene::kEventFromPictureToPack, [this](tin::EventCustom*) { ++backs; });
    }
    void TearDown() override {
        tin::Director::getInstance()->getEventDispatcher()->removeEventListener(m_back);
        SceneFixture::TearDown();
    }
    PictureLayer* browser(int pack, int count) {
        tin::Scene* scene = tin::Scene::create();
        PictureLayer* layer = PictureLayer::create(pack, count);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        run(scene);
        return layer;
    }
    // The picture index each sheet shows, in slot order.
    static std::vector<int> shown(PictureLayer* layer) {
        std::vector<int> tags;
        for (tin::ui::Button* paper : layer->getPapers())
            tags.push_back(paper->getChildrenCount() == 1 ? paper->getChildren().front()->getTag() : -1);
        return tags;
    }
    static tin::ui::ImageView* imageOn(tin::ui::Button* paper) {
        return paper->getChildren().empty() ? nullptr
                                            : dynamic_cast<tin::ui::ImageView*>(paper->getChildren().front());
    }
    void writePicture(const std::string& path, int w, int h, unsigned char shade) {
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, shade);
        tin::RefPtr<tin::Image> image(tin::Image::create());
        ASSERT_TRUE(image->initWithRawData(rgba.data(), w, h));
        ASSERT_TRUE(image->saveToFile(path));
    }
    void tapPaper(PictureLayer* layer, int slot) { tap(centreOf(layer->getPapers()[slot])); }
    // The shipped assets seen through a folder of links, so that a test can
    // delete or spoil a picture of pack 3 without touching the real ones.
    // Returns the path of the link that stands for `picture` of pack 3.
    std::string linkResources(int picture) {
        namespace fs = std::filesystem;
        const fs::path real(TIN_RESOURCES_DIR);
        const fs::path root = fs::path(writable) / "resources";
        fs::create_directories(root);
        for (const fs::directory_entry& e : fs::directory_iterator(real)) {
            if (e.path().filename() != "TintaroPacks")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        }
        fs::create_directories(root / "TintaroPacks" / "Pack3");
        for (const fs::directory_entry& e : fs::directory_iterator(real / "TintaroPacks")) {
            if (e.path().filename() != "Pack3")
                fs::create_directory_symlink(e.path(), root / "TintaroPacks" / e.path().filename());
        }
        for (const fs::directory_entry& e : fs::directory_iterator(real / "TintaroPacks" / "Pack3"))
            fs::create_symlink(e.path(), root / "TintaroPacks" / "Pack3" / e.path().filename());
        tin::FileUtils::getInstance()->setResourceRoot(root.string());
        const std::string name = PackManager::getInstance()->getPackPicturePath(3, picture, false);
        tin::TextureCache::getInstance()->removeTextureForKey(name);
        return (root / name).string();
    }
    void tapNamed(PictureLayer* layer, const char* name) { tapWidget(layer, name); }

    int backs = 0;
    tin::EventListener* m_back = nullptr;
};

TEST(PageMaths, PagesHoldFourPicturesEach) {
    const struct { int pictures, pages; } cases[] = {{1, 1}, {4, 1}, {5, 2}, {6, 2}, {8, 2}, {9, 3}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(PictureLayer::pageCountFor(c.pictures), c.pages) << c.pictures;
    EXPECT_EQ(PictureLayer::pictureInSlot(1, 0), 1);
    EXPECT_EQ(PictureLayer::pictureInSlot(2, 1), 6);
    EXPECT_EQ(PictureLayer::pictureInSlot(3, 3), 12);
}

// A pack's picture count, not the files in its folder, decides its sheets:
// pack 3 holds six pictures, opened as a pack of two it shows two.
TEST_F(PageBrowserTest, SheetsPastThePictureCountStayEmptyWhateverFilesThereAre) {
    writePicture(PackManager::getInstance()->getPackHistoryLogoPath(3, 4, true), 40, 30, 200);
    PictureLayer* layer = browser(3, 2);
    EXPECT_EQ(layer->getPageCount(), 1);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 0, 0}));
}

// Every book of the local catalog, paged through to its end: each page
// shows the next four pictures of the pack (its own line art, loaded), the
// last page only those that are left, and the next control goes with it.
TEST_F(PageBrowserTest, EveryLocalPackPagesThroughAllItsPictures) {
    PackManager* packs = PackManager::getInstance();
    for (int pack = 1; pack <= packs->localPackCount(); ++pack) {
        const int count = packs->getPackInfo(pack - 1)->itemsCount;
        PictureLayer* layer = browser(pack, count);
        const int pages = (count + 3) / 4;
        ASSERT_EQ(layer->getPageCount(), pages) << pack;
        for (int page = 1; page <= pages; ++page) {
            ASSERT_EQ(layer->getCurrentPage(), page) << pack;
            std::vector<int> want;
            for (int slot = 0; slot < 4; ++slot) {
                const int picture = (page - 1) * 4 + slot + 1;
                want.push_back(picture <= count ? picture : 0);
                tin::ui::ImageView* image = imageOn(layer->getPapers()[static_cast<size_t>(slot)]);
                if (picture > count) continue;
                ASSERT_NE(image, nullptr) << pack << " " << picture;
                char name[40];
                std::snprintf(name, sizeof name, "Pack%d/L%02d_picture.png", pack, picture);
                EXPECT_NE(image->getFile().find(name), std::string::npos) << image->getFile();
                EXPECT_GT(image->getContentSize().width, 0) << name;
            }
            EXPECT_EQ(shown(layer), want) << "pack " << pack << " page " << page;
            EXPECT_EQ(tin::ui::seekWidgetByName(layer, "next page")->isVisible(), page < pages) << pack;
            tapNamed(layer, "next page");
            seconds(1.0f);
        }
        EXPECT_EQ(layer->getCurrentPage(), pages) << "no page past the last of pack " << pack;
    }
}

TEST_F(PageBrowserTest, ASixPicturePackHasTwoPagesTheSecondWithTwoEmptySheets) {
    PictureLayer* layer = browser(3, 6);
    std::vector<std::string> names;
    for (tin::ui::Button* paper : layer->getPapers()) names.push_back(paper->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"paper-1", "paper-3", "paper-2", "paper-4"}));
    EXPECT_EQ(layer->getPageCount(), 2);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 3, 4}));
    // Line art scaled into the sheet.
    tin::ui::ImageView* first = imageOn(layer->getPapers()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getFile().find("Pack3/L01_picture.png"), std::string::npos);
    const tin::Size art = first->getContentSize();
    EXPECT_NEAR(first->getScale(), std::min(315 / art.width, 235 / art.height) - 0.09f, 1e-5);

    // Only the controls that can turn a page show, only sheets with a picture.
    auto showing = [layer](const char* name) { return tin::ui::seekWidgetByName(layer, name)->isVisible(); };
    auto sheetsShown = [layer] {
        std::vector<bool> on;
        for (tin::ui::Button* paper : layer->getPapers()) on.push_back(paper->isVisible());
        return on;
    };
    EXPECT_FALSE(showing("previous page"));
    EXPECT_TRUE(showing("next page"));
    EXPECT_EQ(sheetsShown(), (std::vector<bool>{true, true, true, true}));
    tapNamed(layer, "next page");
    seconds(1.0f);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_EQ(shown(layer), (std::vector<int>{5, 6, 0, 0}));
    EXPECT_EQ(sheetsShown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(showing("previous page"));
    EXPECT_FALSE(showing("next page"));
    // Where the hidden next control and empty card were, a tap does nothing.
    effectsPlayed();
    tapNamed(layer, "next page");
    tapPaper(layer, 2);
    seconds(1.0f);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_FALSE(layer->isLeaving());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{});

    tapNamed(layer, "previous page");
    seconds(1.0f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(sheetsShown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(showing("previous page"));
}

TEST_F(PageBrowserTest, ThreePagesShowBothControlsInTheMiddle) {
    PictureLayer* layer = browser(3, 9);
    tapNamed(layer, "next page");
    seconds(1.0f);
    EXPECT_TRUE(tin::ui::seekWidgetByName(layer, "previous page")->isVisible());
    EXPECT_TRUE(tin::ui::seekWidgetByName(layer, "next page")->isVisible());
}

TEST_F(PageBrowserTest, TheBackKeyIsTheBackControl) {
    PictureLayer* layer = browser(3, 6);
    effectsPlayed();
    backKey();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(sound()->musicPath(), "bg/bg_1.mp3");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
    backKey();  // leaving: nothing more
    EXPECT_EQ(backs, 1);
}

TEST_F(PageBrowserTest, ThePictureCountIsStored) {
    browser(3, 6);
    restart();
    EXPECT_EQ(tin::Settings::getInstance()->getDoubleForKey(PictureLayer::kCountKey, 0), 6.0);
}

TEST_F(PageBrowserTest, ATurnFoldsOnePageAndUnfoldsTheOtherIn0Point8Seconds) {
    PictureLayer* layer = browser(3, 6);
    tin::ui::Widget* book = tin::ui::seekWidgetByName(layer, "book ");
    ASSERT_NE(book, nullptr);
    const size_t still = book->getChildrenCount();
    tapNamed(layer, "next page");  // the tap's two frames are 1/30 s of the turn
    // Folding: a copy of each page over the real ones; the real sheets still
    // show page 1 beneath them.
    EXPECT_EQ(book->getChildrenCount(), still + 2);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 3, 4}));
    seconds(0.55f);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 3, 4}));
    seconds(0.05f);  // 0.63 s: folded away; the sheets took page 2
    EXPECT_EQ(shown(layer), (std::vector<int>{5, 6, 0, 0}));
    EXPECT_EQ(book->getChildrenCount(), still + 2) << "the old left half and the unfolding one";
    EXPECT_FALSE(layer->getPapers()[0]->isTouchEnabled());
    seconds(0.2f);  // 0.83 s: done
    EXPECT_EQ(book->getChildrenCount(), still);
    EXPECT_TRUE(layer->getPapers()[0]->isTouchEnabled());
}

TEST_F(PageBrowserTest, TapsDuringATurnAreIgnoredButBackStillWorks) {
    PictureLayer* layer = browser(3, 6);
    tapNamed(layer, "next page");
    seconds(0.1f);
    tapNamed(layer, "previous page");
    tapPaper(layer, 0);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_FALSE(layer->isLeaving());
    EXPECT_EQ(running()->getChildByName(ContinueLayer::kName), nullptr);
    tapNamed(layer, "back-2");
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(layer->isLeaving());
}

TEST_F(PageBrowserTest, AfterBackNothingReactsAnyMore) {
    PictureLayer* layer = browser(3, 6);
    tapNamed(layer, "back-2");
    ASSERT_EQ(backs, 1);
    EXPECT_EQ(sound()->musicPath(), "bg/bg_1.mp3");
    tapNamed(layer, "back-2");
    tapNamed(layer, "next page");
    seconds(1.0f);
    tapPaper(layer, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(layer->getCurrentPage(), 1);
}

TEST_F(PageBrowserTest, AColouredPictureShowsItsThumbnailFreshEveryTime) {
    const std::string thumbnail = PackManager::getInstance()->getPackHistoryLogoPath(3, 2, true);
    writePicture(thumbnail, 100, 80, 200);
    PictureLayer* layer = browser(3, 6);
    tin::ui::ImageView* image = imageOn(layer->getPapers()[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), 2);
    EXPECT_EQ(image->getContentSize(), tin::Size(100, 80));
    // The colouring scene rewrites it; the next browser shows the new one.
    writePicture(thumbnail, 60, 40, 90);
    layer = browser(3, 6);
    image = imageOn(layer->getPapers()[1]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), tin::Size(60, 40));
}

TEST_F(PageBrowserTest, ADamagedThumbnailShowsTheLineArtInstead) {
    const std::string thumbnail = PackManager::getInstance()->getPackHistoryLogoPath(3, 1, true);
    ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile("not a picture", thumbnail));
    tin::test::LogCapture log;
    PictureLayer* layer = browser(3, 6);
    tin::ui::ImageView* image = imageOn(layer->getPapers()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), 1);
    EXPECT_NE(image->getFile().find("Pack3/L01_picture.png"), std::string::npos);
    EXPECT_TRUE(log.contains("does not read"));
}

TEST_F(PageBrowserTest, APackWithoutCatalogEntryShowsEmptySheetsThatOpenNothing) {
    PictureLayer* layer = browser(9, 6);
    for (tin::ui::Button* paper : layer->getPapers()) EXPECT_EQ(paper->getChildrenCount(), 0u);
    tapPaper(layer, 0);
    EXPECT_FALSE(layer->isLeaving());
    EXPECT_TRUE(layer->getPapers()[0]->isTouchEnabled());
}

TEST_F(PageBrowserTest, APictureWithProgressAsksToContinueOverTheBrowser) {
    const std::string progress = PackManager::getInstance()->getPackHistoryPicturePath(2, 5, true);
    writePicture(progress, 8, 8, 255);
    PictureLayer* layer = browser(2, 6);
    tapNamed(layer, "next page");
    seconds(1.0f);
    tin::test::LogCapture log;
    effectsPlayed();
    tapPaper(layer, 0);  // picture 5
    EXPECT_TRUE(log.contains(progress));
    EXPECT_TRUE(log.contains("packindex =  2  ,  pictureIndex = 5"));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sfx_select.mp3"});
    auto* ask = dynamic_cast<ContinueLayer*>(running()->getChildByName(ContinueLayer::kName));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getPackIndex(), 2);
    EXPECT_EQ(ask->getPictureIndex(), 5);
    EXPECT_TRUE(layer->isLeaving());
    // The browser beneath takes nothing now.
    tapNamed(layer, "back-2");
    EXPECT_EQ(backs, 0);
}

// Closed without an answer (the back key, a tap off the board), the question
// leaves the child in the page browser, whose controls work again: the next
// back key leaves the browser.
TEST_F(PageBrowserTest, ClosingTheQuestionLeavesTheBrowserUsable) {
    writePicture(PackManager::getInstance()->getPackHistoryPicturePath(2, 1, true), 8, 8, 255);
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "tap outside");
        backs = 0;
        PictureLayer* layer = browser(2, 6);
        tin::Scene* scene = running();
        tapPaper(layer, 0);
        ASSERT_NE(scene->getChildByName(ContinueLayer::kName), nullptr);
        if (byKey) {
            backKey();
        } else {
            tap(tin::Vec2(15, 620));
        }
        frames(1);
        EXPECT_EQ(scene->getChildByName(ContinueLayer::kName), nullptr);
        EXPECT_EQ(running(), scene);
        EXPECT_FALSE(layer->isLeaving());
        EXPECT_EQ(backs, 0) << "closing the question also left the browser";
        tapPaper(layer, 0);  // the sheets take taps again: the question comes back
        ASSERT_NE(scene->getChildByName(ContinueLayer::kName), nullptr);
        backKey();
        frames(1);
        EXPECT_EQ(backs, 0);
        backKey();
        frames(1);
        EXPECT_EQ(backs, 1);
    }
}

// A picture of the pack that was deleted or spoilt: its sheet shows greyed
// (the thumbnail if there is one, else nothing), the reason is logged, and a
// tap on it opens nothing.
TEST_F(PageBrowserTest, APictureThatIsGoneOrDoesNotDecodeIsGreyedAndOpensNothing) {
    for (bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "does not decode");
        const std::string link = linkResources(2);
        std::filesystem::remove(link);
        if (!deleted) {
            ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile("not a picture", link));
        }
        tin::test::LogCapture log;
        PictureLayer* layer = browser(3, 6);
        tin::ui::Button* sheet = layer->getPapers()[1];
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_LT(sheet->getColor().r, 200);
        EXPECT_EQ(layer->getPapers()[0]->getColor(), tin::Color3B::WHITE);
        EXPECT_EQ(shown(layer), (std::vector<int>{1, 0, 3, 4}));
        EXPECT_TRUE(log.contains("L02_picture.png is missing or does not decode", tin::LogLevel::Error))
            << log.joined();
        tapPaper(layer, 1);
        frames(2);
        EXPECT_FALSE(layer->isLeaving());
        EXPECT_EQ(running(), layer->getParent());
        std::filesystem::remove_all(std::filesystem::path(writable) / "resources");
    }
}

// The colouring scene cannot be made (here its picture went after the page
// was shown): the page browser, and the continue dialog over it, leave the
// child where they were, with every control working.
TEST_F(PageBrowserTest, WhenTheColouringSceneCannotBeMadeTheBrowserStaysUsable) {
    const std::string link = linkResources(2);
    writePicture(PackManager::getInstance()->getPackHistoryPicturePath(3, 2, true), 8, 8, 255);
    PictureLayer* layer = browser(3, 6);
    tin::Scene* scene = running();
    std::filesystem::remove(link);
    for (const std::string picture : {"L01_picture.png", "L03_picture.png"})
        std::filesystem::remove(std::filesystem::path(link).parent_path() / picture);

    tin::test::LogCapture log;
    tapPaper(layer, 0);  // picture 1: straight to the colouring scene
    frames(2);
    EXPECT_EQ(running(), scene);
    EXPECT_FALSE(layer->isLeaving());
    EXPECT_TRUE(log.contains("colouring scene could not be made", tin::LogLevel::Error)) << log.joined();

    tapPaper(layer, 1);  // picture 2 has progress: continue or reset?
    auto* ask = dynamic_cast<ContinueLayer*>(scene->getChildByName(ContinueLayer::kName));
    ASSERT_NE(ask, nullptr);
    tapWidget(ask, "continue");
    frames(2);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(scene->getChildByName(ContinueLayer::kName), nullptr);
    EXPECT_FALSE(layer->isLeaving());

    tapNamed(layer, "next page");
    seconds(1.0f);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    tapNamed(layer, "back-2");
    EXPECT_EQ(backs, 1);
}

}  // namespace
