// The book "My pages" on the shelf and in the page browser, and the import of
// a page into it: its place between the local and the server books, the
// preview with keep and cancel, the undo right after keeping, a refusal with
// its reason, leaving while the picture is cleaned, and deleting a page
// behind the parental gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopDeviceServices.h"
#include "Model/PageImportWork.h"
#include "Model/TNPackManager.h"
#include "Scene/ChooseEvents.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/MyPagesTools.h"
#include "Scene/PackLayer.h"
#include "Scene/PageImport.h"
#include "Scene/PageImportLayer.h"
#include "Scene/PictureLayer.h"
#include "engine/base/EventListener.h"
#include "engine/base/MainQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "shell/SceneFixture.h"
#include "shell/TurnsHeard.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// A catalog with one book of one picture. Its id 11 names the folder ServerPack11, while the shelf
// numbers the book by its place after the local ones; the two numbers must not be mixed up.
const char* const kServerCatalog =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
    "<dict><key>PackId</key><integer>11</integer><key>PackName</key><string>Robots</string>"
    "<key>Logo</key><string>robots.png</string><key>ItemsCount</key><integer>1</integer></dict>"
    "</array></dict></plist>";

// Stores pages through the real PackManager, opens the shelf or the browser in a plain scene and
// works the buttons by name. Cleaning a picture runs on a worker, so a test that needs its result
// calls finishCleaning() before it looks at the import layer's state.
class MyPagesTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        turns.listen();
    }
    void TearDown() override {
        turns.stop();
        // A test may end with a cleaning still running. Its work is waited for and a frame is
        // played, so that the result is delivered here and not during the next test.
        tin::MainQueue::getInstance()->waitForWork(30.0);
        frames(1);
        SceneFixture::TearDown();
    }

    // A line-art file a parent could have: a shipped picture.
    static std::vector<unsigned char> lineArt(int pack = 1, int picture = 1) {
        const std::string text = tin::test::readFile(std::string(TIN_RESOURCES_DIR) + "/TintaroPacks/" +
                                                     PackManager::getInstance()->packFolderName(pack) +
                                                     PackManager::pictureFileName(picture, "picture.png"));
        return std::vector<unsigned char>(text.begin(), text.end());
    }
    static MyPagesStore pages() { return PackManager::getInstance()->myPages(); }
    static void storePages(int n) {
        // The picture is cleaned once and the result stored n times, past the import layer. In an
        // empty book the pages take the slots 1 to n. A failed assertion leaves only this helper,
        // and the calling test goes on.
        const PageImportWork::Result page = PageImportWork::prepare(lineArt());
        ASSERT_TRUE(page.ok) << page.reason;
        for (int i = 0; i < n; ++i) ASSERT_TRUE(pages().store(page.png).ok);
    }
    PackLayer* shelf() {
        tin::Scene* scene = tin::Scene::create();
        PackLayer* layer = PackLayer::create();
        scene->addChild(layer);
        run(scene);
        return layer;
    }
    PictureLayer* myPagesBrowser() {
        tin::Scene* scene = tin::Scene::create();
        PictureLayer* layer = PictureLayer::create(PackManager::kMyPagesPack, 0);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        run(scene);
        return layer;
    }
    static std::vector<std::string> bookNames(PackLayer* layer) {
        std::vector<std::string> names;
        // Item 0 of the list is not one of the books, so the names start at item 1.
        const auto& items = layer->getBookList()->getItems();
        for (size_t k = 1; k < items.size(); ++k) names.push_back(items[k]->getName());
        return names;
    }
    // The slots the sheets show, in sheet order (0: an empty sheet).
    static std::vector<int> shown(PictureLayer* layer) {
        // A sheet's page is its single child, with the slot as tag. A visible sheet with no child
        // or several gives -1, which matches no expected list; a hidden sheet gives 0. Pages 1 and
        // 3 alone read as 1, 3, 0, 0.
        std::vector<int> slots;
        for (tin::ui::Button* paper : layer->getPapers()) {
            const int tag = paper->getChildrenCount() == 1 ? paper->getChildren().front()->getTag() : -1;
            slots.push_back(paper->isVisible() ? tag : 0);
        }
        return slots;
    }
    // Searched for in the running scene at each call, so null means that the import is closed or
    // its scene has been replaced.
    PageImportLayer* importLayer() const {
        return dynamic_cast<PageImportLayer*>(findNamed(running(), PageImportLayer::kName));
    }
    // Lets the cleaning's worker finish and its result reach the layer.
    void finishCleaning() {
        // Waiting ends the worker's part only; the frames after it bring the result to the layer.
        // Without them the layer would still be in the Cleaning state.
        ASSERT_TRUE(tin::MainQueue::getInstance()->waitForWork(30.0));
        frames(2);
    }
    void tapNode(const tin::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }
    void tapNamed(const std::string& name) { tapNode(findNamed(running(), name)); }
    // The path is put together here and not asked of the store, so the tests also hold the layout
    // on disk in place.
    std::string file(int slot, const std::string& role) const {
        return writable + "TintaroPacks/MyPages/" + PackManager::pictureFileName(slot, role);
    }

    // Members are made in the order they are declared, so turns has to stay above ended, which is
    // a reference into it.
    shelltest::TurnsHeard turns;
    std::vector<std::vector<int>>& ended = turns.ended;
};

TEST_F(MyPagesTest, TheBookStandsAfterTheLocalBooksAndBeforeTheServerBooksWithAnyNumberOfPages) {
    const std::string serverProgress = writable + "TintaroPacks/ServerPack11/L01_history_picture.png";
    const std::string localProgress = writable + "TintaroPacks/Pack2/L03_history_picture.png";
    // The counts cover an empty book, a single page and books that need more than the four sheets
    // of one opening.
    const struct {
        int pages;
        bool server;
    } cases[] = {{0, false}, {1, false}, {6, false}, {0, true}, {1, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages" + (c.server ? ", a server book" : ""));
        // The previous round's shelf is replaced and gone before its files are deleted, so nothing
        // on screen still depends on them.
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(1);
        fs::remove_all(writable + "TintaroPacks");
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->createDirectories(writable + "TintaroPacks/ServerPack11");
        files->createDirectories(writable + "TintaroPacks/Pack2");
        if (c.server) {
            files->writeStringToFile(kServerCatalog, writable + "TintaroPacks/ServerPacksInfo.plist");
            const std::vector<unsigned char> art = lineArt();
            files->writeStringToFile(std::string(art.begin(), art.end()),
                                     writable + "TintaroPacks/ServerPack11/L01_picture.png");
            files->writeStringToFile("robots progress", serverProgress);
        }
        files->writeStringToFile("local progress", localProgress);
        // Acts as a new launch, so the manager reads the catalog and the emptied folder afresh.
        // The pages are stored after it, in a book that starts empty.
        restart();
        storePages(c.pages);
        ended.clear();

        PackLayer* layer = shelf();
        std::vector<std::string> expected;
        // The number of shipped books is asked for, so adding one does not break the test. The
        // server book is still numbered local + 1 although My pages stands before it: the book
        // takes a place on the shelf but no number from the others.
        const int local = PackManager::getInstance()->localPackCount();
        for (int k = 1; k <= local; ++k) expected.push_back("book-" + std::to_string(k) + ".png");
        expected.push_back("book-mypages.png");
        if (c.server) expected.push_back("server-book-" + std::to_string(local + 1));
        EXPECT_EQ(bookNames(layer), expected);

        layer->getBookList()->jumpToRight();  // My pages may be past the window's edge
        frames(1);
        tapWidget(layer, "book-mypages.png");
        seconds(2.0f);
        // Exactly one turn must have ended, for the tapped book, with the number of its pages as
        // the second value. An empty book opens as well.
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0], (std::vector<int>{PackManager::kMyPagesPack, c.pages, 0}));
        if (c.server) {
            // Saved colouring is found through the book's number. Had My pages moved the numbers
            // up by one, this would no longer lead to the files of ServerPack11 and the child's
            // progress would seem lost.
            EXPECT_EQ(PackManager::getInstance()->getPackHistoryPicturePath(local + 1, 1, true),
                      serverProgress);
            EXPECT_EQ(files->getStringFromFile(serverProgress), "robots progress");
        }
        EXPECT_EQ(files->getStringFromFile(localProgress), "local progress");
    }
}

TEST_F(MyPagesTest, TheBrowserShowsThePagesInSlotOrderClosingUpGaps) {
    storePages(6);
    std::string reason;
    // Slot 2 goes and the others keep their numbers, so the slots are 1, 3, 4, 5, 6. Five pages at
    // four sheets an opening need two openings, the second with slot 6 alone.
    ASSERT_TRUE(pages().remove(2, &reason)) << reason;
    PictureLayer* layer = myPagesBrowser();
    EXPECT_EQ(layer->getPictureCount(), 5);
    EXPECT_EQ(layer->getPageCount(), 2);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 3, 4, 5}));
    auto* hint = dynamic_cast<tin::ui::Text*>(findNamed(layer, MyPagesTools::kHint));
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());
    tapWidget(layer, "next page");
    seconds(1.0f);
    EXPECT_EQ(shown(layer), (std::vector<int>{6, 0, 0, 0}));
    // The bins belong to the sheets and not to the pages, so a bin must hide when its sheet is
    // empty. In the second opening only sheet 1 has a page.
    for (int sheet = 1; sheet <= 4; ++sheet)
        EXPECT_EQ(findNamed(layer, MyPagesTools::binName(sheet))->isVisible(), sheet == 1) << sheet;
}

TEST_F(MyPagesTest, AnEmptyBookTellsAGrownUpWhatToDoAndItsImportButtonIsBehindTheGate) {
    tin::test::LogCapture log;
    PictureLayer* layer = myPagesBrowser();
    EXPECT_EQ(layer->getPictureCount(), 0);
    EXPECT_EQ(shown(layer), (std::vector<int>{0, 0, 0, 0}));
    auto* hint = dynamic_cast<tin::ui::Text*>(findNamed(layer, MyPagesTools::kHint));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // Looks for this one word and leaves the rest of the wording free to change.
    EXPECT_NE(hint->getString().find("grown-up"), std::string::npos);
    for (int sheet = 1; sheet <= 4; ++sheet)
        EXPECT_FALSE(findNamed(layer, MyPagesTools::binName(sheet))->isVisible());
    std::vector<std::string> asked;
    tin::DesktopDeviceServices::setRequestHandler(
        [&](const std::string& request) { asked.push_back(request); });
    tapNamed(MyPagesTools::kImportButton);
    ASSERT_NE(openGate(), nullptr) << "the import asks a grown-up first";
    EXPECT_TRUE(asked.empty());
    passGate();
    // The handler refers to the local list asked, so it is removed before the test returns.
    tin::DesktopDeviceServices::setRequestHandler(nullptr);
    EXPECT_EQ(openGate(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"pickPageImage()"}) << "the device is asked for a picture";
}

TEST_F(MyPagesTest, AKeptPageJoinsTheOpenBookAndUndoTakesItOutAgain) {
    storePages(1);
    // The browser is opened before the import and never made again, so the later checks on its
    // sheets show that an open book follows each change in the store.
    PictureLayer* layer = myPagesBrowser();
    PageImportLayer* import = PageImport::importPageImage(lineArt(2, 3), "fish.png");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->getState(), PageImportLayer::State::Cleaning);
    EXPECT_TRUE(findNamed(import, PageImportLayer::kSpinner)->isVisible());
    // While the first import is open a second one is turned down with null, and the first goes on
    // undisturbed.
    EXPECT_EQ(PageImport::importPageImage(lineArt(), "second.png"), nullptr) << "one import at a time";
    finishCleaning();
    ASSERT_EQ(import->getState(), PageImportLayer::State::Preview);
    EXPECT_GT(import->getRegionCount(), 2);
    EXPECT_NE(findNamed(import, PageImportLayer::kPreview), nullptr);
    EXPECT_EQ(pages().slots(), std::vector<int>{1}) << "nothing is stored before keep";

    tapNamed(PageImportLayer::kKeep);
    ASSERT_EQ(import->getState(), PageImportLayer::State::Kept);
    // Slot 1 is taken, so the page goes into slot 2. The layer remembers that slot, and undo has
    // to remove exactly this page.
    EXPECT_EQ(import->getKeptSlot(), 2);
    EXPECT_EQ(pages().slots(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 0, 0})) << "the open book shows the new page at once";
    tapNamed(PageImportLayer::kUndo);
    // Undo also closes the layer, so from here on the pointer import is no longer used and the
    // layer is looked up by name.
    EXPECT_EQ(importLayer(), nullptr);
    EXPECT_EQ(pages().slots(), std::vector<int>{1});
    EXPECT_FALSE(fs::exists(file(2, "picture.png")));
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 0, 0, 0}));

    // Cancel stores nothing; keep then done keeps the page.
    ASSERT_NE(PageImport::importPageImage(lineArt(2, 3), "fish.png"), nullptr);
    finishCleaning();
    tapNamed(PageImportLayer::kCancel);
    EXPECT_EQ(importLayer(), nullptr);
    EXPECT_EQ(pages().slots(), std::vector<int>{1});
    ASSERT_NE(PageImport::importPageImage(lineArt(2, 3), "fish.png"), nullptr);
    finishCleaning();
    tapNamed(PageImportLayer::kKeep);
    tapNamed(PageImportLayer::kDone);
    EXPECT_EQ(importLayer(), nullptr);
    // The undo above freed slot 2 and the cancelled import took none, so this page gets slot 2
    // again.
    EXPECT_EQ(pages().slots(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(MyPagesTest, ADroppedFileIsImportedOnlyOnceAGrownUpPassesTheGate) {
    const std::vector<unsigned char> art = lineArt();
    const std::string dropped = writable + "dropped cat.png";
    tin::FileUtils::getInstance()->writeStringToFile(std::string(art.begin(), art.end()), dropped);
    myPagesBrowser();
    // Returns no layer, since the gate stands in between; the import layer has to be found by name
    // once the gate is passed.
    PageImport::importDroppedFile(dropped);
    frames(1);
    ASSERT_NE(openGate(), nullptr);
    EXPECT_EQ(importLayer(), nullptr) << "nothing before the gate is answered";
    tapWidget(openGate(), "close");
    frames(1);
    EXPECT_EQ(openGate(), nullptr);
    EXPECT_EQ(importLayer(), nullptr) << "a closed gate imports nothing";
    // Closing the gate dropped the first request for good, so the file has to be dropped again.
    PageImport::importDroppedFile(dropped);
    frames(1);
    passGate();
    PageImportLayer* import = importLayer();
    ASSERT_NE(import, nullptr);
    finishCleaning();
    EXPECT_EQ(import->getState(), PageImportLayer::State::Preview);
    tapNamed(PageImportLayer::kKeep);
    EXPECT_EQ(pages().slots(), std::vector<int>{1});
}

TEST_F(MyPagesTest, ARefusedPictureShowsItsReasonLogsItAndStoresNothing) {
    // The first third of a real picture still begins like one, so it is refused as damaged, while
    // the five letters are not taken for a picture at all.
    const std::vector<unsigned char> art = lineArt();
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        std::string message;
    } cases[] = {
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, "This file is not a picture."},
        {"cut short", std::vector<unsigned char>(art.begin(), art.begin() + art.size() / 3),
         "This picture file is damaged or cut short."},
    };
    myPagesBrowser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tin::test::LogCapture log;
        // The text in what doubles as the file's name, so the log line to look for reads, for
        // example, "cut short refused: This picture file is damaged or cut short."
        PageImportLayer* import = PageImport::importPageImage(c.bytes, c.what);
        ASSERT_NE(import, nullptr);
        finishCleaning();
        EXPECT_EQ(import->getState(), PageImportLayer::State::Refused);
        EXPECT_EQ(import->getMessage(), c.message);
        auto* text = dynamic_cast<tin::ui::Text*>(findNamed(import, PageImportLayer::kMessage));
        ASSERT_NE(text, nullptr);
        // The label breaks the message into lines to fit the card. Turning the breaks back into
        // spaces makes it comparable with the message the layer holds.
        std::string shownText = text->getString();
        std::replace(shownText.begin(), shownText.end(), '\n', ' ');  // wrapped to the card
        EXPECT_EQ(shownText, c.message);
        EXPECT_TRUE(log.contains(std::string(c.what) + " refused: " + c.message, tin::LogLevel::Warn));
        EXPECT_EQ(findNamed(import, PageImportLayer::kKeep)->isVisible(), false);
        tapNamed(PageImportLayer::kOk);
        EXPECT_EQ(importLayer(), nullptr);
    }
    // A file that cannot be read is refused at once, with no cleaning to wait for. The layer still
    // opens, so that the reason can be shown.
    PageImportLayer* unreadable = PageImport::importPageFile(writable + "no such picture.png");
    ASSERT_NE(unreadable, nullptr);
    EXPECT_EQ(unreadable->getState(), PageImportLayer::State::Refused);
    EXPECT_EQ(unreadable->getMessage(), "This file cannot be read (No such file or directory).");
    backKey();
    EXPECT_EQ(importLayer(), nullptr);
    EXPECT_TRUE(pages().slots().empty());
    // The folder may be missing or present but empty; both mean that no page was stored.
    EXPECT_TRUE(!fs::exists(writable + "TintaroPacks/MyPages") ||
                fs::is_empty(writable + "TintaroPacks/MyPages"))
        << "nothing stored";
}

TEST_F(MyPagesTest, LeavingTheScreenWhileThePictureIsCleanedStoresNothingAndDoesNotCrash) {
    myPagesBrowser();
    PageImportLayer* import = PageImport::importPageImage(lineArt(), "cat.png");
    ASSERT_NE(import, nullptr);
    // Another screen replaces this one at once, the cleaning still running.
    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    // These frames carry out the change of scene and the import layer goes with the old one. The
    // worker's result then arrives with no layer to take it, and the pointer import must not be
    // used any more.
    frames(2);
    finishCleaning();
    frames(2);
    EXPECT_EQ(importLayer(), nullptr);
    EXPECT_TRUE(pages().slots().empty());
    // The back key on a fresh import is cancel: nothing stored either.
    PageImportLayer* again = PageImport::importPageImage(lineArt(), "cat.png");
    ASSERT_NE(again, nullptr);
    // Pressed before the cleaning has ended, unlike the cancel button in the test of keeping,
    // which is tapped on the finished preview.
    backKey();
    finishCleaning();
    EXPECT_EQ(importLayer(), nullptr);
    EXPECT_TRUE(pages().slots().empty());
}

TEST_F(MyPagesTest, APageIsDeletedBehindTheGateWithItsProgressAndTheOthersKeepTheirs) {
    storePages(3);
    tin::FileUtils* files = tin::FileUtils::getInstance();
    // The slot's number is written into its files, so progress that ended up with the wrong page
    // would show in the text.
    for (int slot : {1, 2, 3}) {
        for (const char* role : {"history_picture.png", "history_logo.png", "history_undo.bin"})
            files->writeStringToFile("progress " + std::to_string(slot), file(slot, role));
    }
    PictureLayer* layer = myPagesBrowser();
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 2, 3, 0}));
    // Sheet 2 ("paper-3") shows page 2.
    tapNamed(MyPagesTools::binName(2));
    ASSERT_NE(openGate(), nullptr);
    EXPECT_EQ(findNamed(running(), DeletePictureDialog::kName), nullptr) << "the question waits for the gate";
    passGate();
    tin::Node* question = findNamed(running(), DeletePictureDialog::kName);
    ASSERT_NE(question, nullptr);
    tapWidget(question, "continue");  // no
    frames(1);
    EXPECT_EQ(pages().slots(), (std::vector<int>{1, 2, 3})) << "no keeps the page";
    tapNamed(MyPagesTools::binName(2));
    passGate();
    // The first question closed with its answer, so the second one is a new dialog and must be
    // looked up again.
    question = findNamed(running(), DeletePictureDialog::kName);
    ASSERT_NE(question, nullptr);
    tapWidget(question, "reset");  // yes
    frames(1);
    // The remaining pages are not renumbered: page 3 keeps slot 3 and with it its files. Moving it
    // to slot 2 would part it from its saved progress.
    EXPECT_EQ(pages().slots(), (std::vector<int>{1, 3}));
    for (const char* role : {"picture.png", "history_picture.png", "history_logo.png", "history_undo.bin"})
        EXPECT_FALSE(fs::exists(file(2, role))) << role;
    EXPECT_EQ(files->getStringFromFile(file(1, "history_picture.png")), "progress 1");
    EXPECT_EQ(files->getStringFromFile(file(3, "history_picture.png")), "progress 3");
    // The browser is the one opened before the delete. It has counted its pages again and closed
    // the gap by itself.
    EXPECT_EQ(layer->getPictureCount(), 2);
    EXPECT_EQ(shown(layer), (std::vector<int>{1, 3, 0, 0})) << "the sheet that showed page 2 shows page 3";
}

}  // namespace
