// The pages of My pages on disk: slots that stay put, a deletion that takes
// the page's progress with it, writes a kill or a full disk leaves whole or
// not at all, and the book's place among the packs, which moves no other
// pack's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Model/MyPagesStore.h"
#include "Model/TNPackManager.h"
#include "content/PackFixture.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tintest::fileExists;
using tintest::readBytes;

// The outer test passes this name to runOnSmallDisk and the disabled test reads the disk's path
// from it, so both must go through this one constant.
constexpr const char* kDiskVariable = "TINTARO_MY_PAGES_DISK";

// Pads the text with 'p' up to size and never shortens it: pageBytes("first", 1000) is the five
// letters and 995 times 'p', while the default size 0 leaves the text as it is. The distinct start
// tells one padded page from another.
std::vector<unsigned char> pageBytes(const std::string& text, size_t size = 0) {
    std::string bytes = text;
    if (bytes.size() < size) bytes.resize(size, 'p');
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// call can read the whole file. No folder is created: where the folder is missing, nothing is
// written and no error is raised.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no fixed order, so the names are sorted before they can be compared with
// a list. Subfolders are listed too, and a missing folder throws.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MyPagesStoreTest : public ::testing::Test {
protected:
    // The closing slash matters, since file names are appended directly. Nothing here creates the
    // folder, so a test that writes files before its first store has to create it.
    std::string folder() const { return m_root.path() + "/TintaroPacks/MyPages/"; }
    // Each call builds a new store object over the same folder, so a result cannot rest on the
    // members of an earlier object.
    MyPagesStore store() const { return MyPagesStore(folder()); }
    // Goes through pictureFileName so that the tests name files just as the game does: slot 2 with
    // "picture.png" ends in L02_picture.png.
    std::string file(int slot, const std::string& role) const {
        return folder() + PackManager::pictureFileName(slot, role);
    }
    // The progress a child left on a page: the three files of a save.
    void colour(int slot, const std::string& mark) {
        // The bytes name both the page and the role, so a file that ends up under another slot or
        // role is noticed: colour(1, "one ") writes "one history_picture.png" into the first file.
        for (const char* role : {"history_picture.png", "history_logo.png", "history_undo.bin"})
            writeText(file(slot, role), mark + role);
    }
    // A missing file reads as "", so an empty result stands for a page without progress.
    std::string progressOf(int slot) const { return readBytes(file(slot, "history_picture.png")); }

    tin::test::TempFolder m_root{"tin-my-pages"};
};

// A new page takes the highest slot plus one, and gaps below it stay open: from {1, 3} the next
// page is 4, not 2. Deleting the last page frees its number again, so after -4 the next page is 4
// once more, and an emptied book starts over at 1.
TEST_F(MyPagesStoreTest, PagesKeepTheirSlotsAndANewPageComesLast) {
    // Each step: store (+) or delete (-n), then the slots the book holds.
    const struct {
        int remove;  // 0: store a page
        std::vector<int> slots;
    } steps[] = {
        {0, {1}},       {0, {1, 2}},  {0, {1, 2, 3}}, {-2, {1, 3}}, {0, {1, 3, 4}}, {-4, {1, 3}},
        {0, {1, 3, 4}}, {-1, {3, 4}}, {-3, {4}},      {-4, {}},     {0, {1}},
    };
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        if (step.remove == 0) {
            // The step number goes into the picture, so the bytes read back below prove that this
            // very page was written, not that an older one was left in a reused slot.
            const MyPagesStore::Stored stored = store().store(pageBytes("page " + std::to_string(n)));
            ASSERT_TRUE(stored.ok) << stored.reason;
            EXPECT_EQ(stored.path, file(stored.slot, "picture.png"));
            EXPECT_EQ(readBytes(stored.path), "page " + std::to_string(n));
        } else {
            std::string reason;
            ASSERT_TRUE(store().remove(-step.remove, &reason)) << reason;
        }
        EXPECT_EQ(store().slots(), step.slots);
    }
}

TEST_F(MyPagesStoreTest, DeletingAPageTakesItsProgressAndLeavesTheOthersTheirs) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store().store(pageBytes("page")).ok);
    colour(1, "one ");
    colour(2, "two ");
    colour(3, "three ");
    std::string reason;
    ASSERT_TRUE(store().remove(2, &reason)) << reason;
    // Comparing the whole folder rather than single files also catches a journal or a temporary
    // file that the deletion left behind.
    EXPECT_EQ(namesIn(folder()), (std::vector<std::string>{"L01_history_logo.png", "L01_history_picture.png",
                                                           "L01_history_undo.bin", "L01_picture.png",
                                                           "L03_history_logo.png", "L03_history_picture.png",
                                                           "L03_history_undo.bin", "L03_picture.png"}));
    EXPECT_EQ(progressOf(1), "one history_picture.png");
    EXPECT_EQ(progressOf(3), "three history_picture.png");
    // The page that takes the last slot again starts blank, whatever was left there.
    ASSERT_TRUE(store().remove(3, &reason)) << reason;
    // With pages 2 and 3 gone, slot 1 is the highest, so the next store takes slot 2 and finds
    // this progress there. The store has to clear it, or the new page would open with another
    // page's colours.
    colour(2, "stray ");  // as a save cut short after the deletion would leave
    const MyPagesStore::Stored next = store().store(pageBytes("new"));
    ASSERT_TRUE(next.ok);
    EXPECT_EQ(next.slot, 2) << "after the last page left, slot 1";
    EXPECT_FALSE(fileExists(file(2, "history_picture.png")));
    // Deleting a slot without a page is refused with a reason instead of counting as done.
    EXPECT_FALSE(store().remove(7, &reason));
    EXPECT_EQ(reason, "There is no page 7.");
}

// A number counts only in the form pictureFileName gives it: at least two digits, no zero beyond
// that padding, and from 1 to 999. So 5 must be written 05, and both 1 and 001 are turned away.
TEST_F(MyPagesStoreTest, OnlyThePictureNamesTheGameWritesArePages) {
    fs::create_directories(folder());
    const std::map<std::string, bool> names = {
        {"L01_picture.png", true},          {"L12_picture.png", true},
        {"L100_picture.png", true},         {"L999_picture.png", true},
        {"L1_picture.png", false},          {"L001_picture.png", false},
        {"L1000_picture.png", false},       {"L00_picture.png", false},
        {"L05_picture.png.pending", false}, {"L06_picture.png.tmp-a1b2c3", false},
        {"L07_history_picture.png", false}, {"Lx1_picture.png", false},
        {"L08_picture.png.version", false}, {"notes.txt", false},
    };
    std::vector<int> expected;
    for (const auto& entry : names) {
        writeText(folder() + entry.first, "x");
        // Skips the 'L', and atoi stops at the underscore: "L12_picture.png" gives 12.
        if (entry.second) expected.push_back(std::atoi(entry.first.c_str() + 1));
    }
    // The map runs in text order, which puts L100 before L12, while slots() answers in number
    // order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store().slots(), expected);
    fs::create_directories(folder() + "L09_picture.png");
    EXPECT_EQ(store().slots(), expected) << "a folder is no page";
}

TEST_F(MyPagesStoreTest, TheSlotNumbersRunOutOnlyIntoGapsAndTheBookHoldsSixtyPages) {
    fs::create_directories(folder());
    writeText(file(2, "picture.png"), "x");
    writeText(file(999, "picture.png"), "x");
    // The highest slot plus one would be 1000, beyond the last number a page can have, so the
    // search turns to the gaps and finds 1. Once 1 and 2 are both taken, the first gap is 3.
    EXPECT_EQ(store().nextSlot(), 1) << "past 999 the first free slot";
    writeText(file(1, "picture.png"), "x");
    EXPECT_EQ(store().nextSlot(), 3);
    // Slots 1 and 2, these 57 and slot 999 make exactly 60 pages.
    for (int slot = 3; slot <= 59; ++slot) writeText(file(slot, "picture.png"), "x");
    ASSERT_EQ(store().slots().size(), 60u);
    // Slot 60 is still free here, so the refusal comes from the number of pages and not from a
    // lack of slot numbers.
    const MyPagesStore::Stored full = store().store(pageBytes("one too many"));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, "My pages is full (60 pages): delete a page first.");
    EXPECT_EQ(store().slots().size(), 60u);
}

// The states a kill leaves in the middle of a store or a deletion: the
// listing finishes a committed write and throws away one that never was.
TEST_F(MyPagesStoreTest, AWriteCutShortIsFinishedOrForgottenBeforeThePagesAreListed) {
    // A journal is this header line followed by one "put" or "remove" line for each file, with
    // names relative to the book's folder. Its presence is what makes a write committed.
    const std::string header = "tintaro file set 1\n";
    const std::string dropSlot2 = header +
                                  "remove L02_picture.png\nremove L02_history_picture.png\n"
                                  "remove L02_history_logo.png\nremove L02_history_undo.bin\n";
    const std::string putSlot3 = header + "put L03_picture.png\n";
    const struct {
        const char* what;
        std::string journal2;  // the journal of a deletion of page 2, "" for none
        std::string journal3;  // the journal of a store of page 3, "" for none
        bool pending3;         // the new page 3 waiting beside its place
        std::vector<int> slots;
        // Whether page 2 still has its history picture after the listing; only the committed
        // deletion may take it.
        bool progress2;
    } cases[] = {
        {"a deletion committed, nothing carried out", dropSlot2, "", false, {1}, false},
        {"a store committed, its page not moved in", "", putSlot3, true, {1, 2, 3}, true},
        {"a store never committed", "", "", true, {1, 2}, true},
        {"a damaged journal", "not a journal\n", "", false, {1, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left, journals included; the first store below brings the
        // folder back.
        fs::remove_all(folder());
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(store().store(pageBytes("page")).ok);
        colour(2, "two ");
        if (!c.journal2.empty()) writeText(file(2, "page_saving.txt"), c.journal2);
        if (!c.journal3.empty()) writeText(file(3, "page_saving.txt"), c.journal3);
        // Without a journal beside it this file is a write that was never committed, and the
        // listing must drop it; with one, the same file has to become page 3.
        if (c.pending3) writeText(file(3, "picture.png") + ".pending", "page three");
        // This call does the recovery, so it must come before the checks on files below. In the
        // second case it moves the waiting page to L03_picture.png and then lists {1, 2, 3}.
        EXPECT_EQ(store().slots(), c.slots);
        EXPECT_EQ(fileExists(file(2, "history_picture.png")), c.progress2);
        if (!c.journal3.empty()) {
            EXPECT_EQ(readBytes(file(3, "picture.png")), "page three");
        }
        // Whichever way a case ends, neither waiting pages nor journals may remain, not even the
        // damaged journal.
        for (const std::string& name : namesIn(folder())) {
            EXPECT_EQ(name.find(".pending"), std::string::npos) << name;
            EXPECT_EQ(name.find("page_saving"), std::string::npos) << name;
        }
    }
}

// Seeded sessions of stores, deletions, colouring, stray progress files and
// writes a kill cut short: after every step the book lists exactly the pages
// it should, each with its own picture and only its own progress.
TEST_F(MyPagesStoreTest, SeededSessionsNeverShowAPageWithAnotherPagesProgress) {
    struct Page {
        std::string picture;
        std::string progress;  // "" for none
    };
    const std::string header = "tintaro file set 1\n";
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(folder());
        fs::create_directories(folder());
        // One seed gives the same session on each run with the same standard library, so the seed
        // and step in a failure's trace are enough to repeat it.
        std::mt19937 random(seed);
        // What the book should hold, by slot. It is changed beside each operation and compared
        // with the disk after each step.
        std::map<int, Page> model;
        // Needs a page to pick from: with an empty model the upper bound would be -1. The first
        // branch below takes the empty case, so the others can call this freely.
        auto any = [&]() {
            auto it = model.begin();
            std::advance(it,
                         std::uniform_int_distribution<int>(0, static_cast<int>(model.size()) - 1)(random));
            return it->first;
        };
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int op = std::uniform_int_distribution<int>(0, 5)(random);
            const std::string mark = std::to_string(seed) + "." + std::to_string(step);
            // The same rule the store follows, highest slot plus one. A session has 60 steps and
            // each adds at most one page, so it meets neither the limit of 60 pages nor the end of
            // the slot numbers.
            const int next = model.empty() ? 1 : model.rbegin()->first + 1;
            if (op == 0 || model.empty()) {  // a page kept
                const MyPagesStore::Stored stored = store().store(pageBytes("page " + mark));
                ASSERT_TRUE(stored.ok) << stored.reason;
                ASSERT_EQ(stored.slot, next);
                // The progress is empty even if an earlier step left stray files in this slot, so
                // the store must have removed them for the comparison below to hold.
                model[stored.slot] = Page{"page " + mark, ""};
            } else if (op == 1) {  // a page deleted
                const int slot = any();
                std::string reason;
                ASSERT_TRUE(store().remove(slot, &reason)) << reason;
                model.erase(slot);
            } else if (op == 2) {  // a page coloured and left
                const int slot = any();
                colour(slot, mark + " ");
                model[slot].progress = mark + " history_picture.png";
            } else if (op == 3) {  // progress of a slot without a page, as a kill can leave
                // The model stays as it is: the stray files belong to no page and must not make
                // one appear. They lie where a later store will land.
                colour(next, "stray " + mark + " ");
            } else if (op == 4) {  // a deletion committed, then killed
                const int slot = any();
                // Names only the two files this test compares. The deletion is left for the next
                // slots() call to carry out, so the model drops the page at once.
                writeText(file(slot, "page_saving.txt"),
                          header + "remove " + PackManager::pictureFileName(slot, "picture.png") +
                              "\nremove " + PackManager::pictureFileName(slot, "history_picture.png") + "\n");
                model.erase(slot);
            } else {  // a store committed, then killed before its page moved in
                // The waiting page and the journal together are a committed store. The journal's
                // "remove" line matters as well: it clears stray progress that an earlier step may
                // have put into this slot.
                writeText(file(next, "picture.png") + ".pending", "page " + mark);
                writeText(file(next, "page_saving.txt"),
                          header + "put " + PackManager::pictureFileName(next, "picture.png") + "\nremove " +
                              PackManager::pictureFileName(next, "history_picture.png") + "\n");
                model[next] = Page{"page " + mark, ""};
            }
            std::vector<int> expected;
            for (const auto& page : model) expected.push_back(page.first);
            // Also finishes any journal written in this step, so the next step starts from a
            // settled folder. A mismatch ends the test, since the model would be wrong for all
            // later steps.
            ASSERT_EQ(store().slots(), expected);
            for (const auto& page : model) {
                EXPECT_EQ(readBytes(file(page.first, "picture.png")), page.second.picture) << page.first;
                EXPECT_EQ(progressOf(page.first), page.second.progress) << "page " << page.first;
            }
        }
    }
}

// A suite of its own lets the filter in the outer test pick it alone. GoogleTest skips names that
// start with DISABLED_ unless told otherwise, so an ordinary run does not come here without a
// small disk.
class MyPagesOnASmallDiskTest : public ::testing::Test {};

// Run inside the namespace by the test below: each store on a disk left
// with 0 to 256 KiB either keeps the whole page or nothing at all.
TEST_F(MyPagesOnASmallDiskTest, DISABLED_AStoreOnAFullDiskIsWholeOrNothing) {
    const char* disk = std::getenv(kDiskVariable);
    ASSERT_TRUE(disk && *disk) << "run by MyPagesStoreTest only";
    const MyPagesStore pages(std::string(disk) + "/writable/TintaroPacks/MyPages/");
    // Stored while there is room, so the folder exists and each later refusal has at least one
    // page it must leave untouched.
    ASSERT_TRUE(pages.store(pageBytes("first", 1000)).ok);
    // Lies outside the book's folder, so it never shows up among the names checked below.
    const std::string filler = std::string(disk) + "/filler";
    int kept = 0, refused = 0;
    // The sizes lie on both sides of the 40 KiB page: up to 32 KiB its bytes cannot fit, while 256
    // KiB leaves ample room.
    for (size_t kib : {0, 4, 8, 16, 24, 32, 48, 64, 96, 128, 256}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB free");
        const std::vector<int> before = pages.slots();
        const std::vector<unsigned char> page = pageBytes("page of " + std::to_string(kib), 40 * 1024);
        tin::test::fillDiskLeaving(disk, filler, kib * 1024);
        const MyPagesStore::Stored stored = pages.store(page);
        // The space is given back before the listing, so the listing itself runs on a disk with
        // room and the next round starts afresh.
        std::remove(filler.c_str());
        std::vector<int> after = pages.slots();
        if (stored.ok) {
            ++kept;
            std::vector<int> expected = before;
            // A kept page has the highest slot, so appending it keeps the list in order.
            expected.push_back(stored.slot);
            EXPECT_EQ(after, expected);
            const std::string bytes = readBytes(stored.path);
            EXPECT_EQ(bytes, std::string(page.begin(), page.end()));
        } else {
            ++refused;
            EXPECT_EQ(after, before);
            EXPECT_EQ(stored.reason, "The page could not be stored (is the storage full?).");
        }
        // A journal such as L02_page_saving.txt lacks this part and fails here, after a kept page
        // as after a refused one.
        for (const std::string& name : namesIn(pages.folder()))
            EXPECT_NE(name.find("_picture.png"), std::string::npos) << "left behind: " << name;
    }
    // Without both outcomes the sizes would have missed the boundary, and the loop would have
    // proved only half of the promise.
    EXPECT_GT(kept, 0);
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(pages.store(pageBytes("with room", 40 * 1024)).ok);
}

TEST(MyPagesFullDiskTest, AStoreOnASmallFullDiskIsWholeOrNothing) {
    // The filter repeats the suite's name as text, so renaming that suite means changing this
    // string too.
    tin::test::runOnSmallDisk("test_content", "MyPagesOnASmallDiskTest.DISABLED_*", kDiskVariable);
}

// The book among the packs.
class MyPagesPackTest : public tintest::PackFixture {};

TEST_F(MyPagesPackTest, MyPagesHasItsOwnPackNumberFolderAndPositions) {
    PackManager* packs = PackManager::getInstance();
    const int pack = PackManager::kMyPagesPack;
    // getPackInfo counts from 0 while pack numbers count from 1, hence the minus one. By the same
    // count index 5 below would be pack 6, which does not exist with five local packs.
    const PackInfo* entry = packs->getPackInfo(pack - 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isMyPages);
    EXPECT_TRUE(entry->picturesWritable());
    EXPECT_EQ(entry->packName, "My pages");
    EXPECT_EQ(packs->getPacks().size(), 5u) << "not in the catalog's list";
    EXPECT_EQ(packs->localPackCount(), 5);
    EXPECT_EQ(packs->getPackInfo(5), nullptr);
    EXPECT_EQ(packs->getPackPath(pack, true), packsRoot() + "MyPages/");
    EXPECT_EQ(packs->getPackPicturePath(pack, 3, true), packsRoot() + "MyPages/L03_picture.png");
    EXPECT_EQ(packs->getPath(pack, 3, true, "history_undo.bin"),
              packsRoot() + "MyPages/L03_history_undo.bin");
    EXPECT_EQ(packs->myPages().folder(), packsRoot() + "MyPages/");
    EXPECT_EQ(packs->getPictureCount(pack), 0);
    EXPECT_TRUE(packs->isPackReady(pack));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(packs->myPages().store(pageBytes("page")).ok);
    std::string reason;
    ASSERT_TRUE(packs->myPages().remove(2, &reason));
    EXPECT_EQ(packs->getPictureCount(pack), 2);
    // Pairs of position and slot. With page 2 deleted the book holds slots 1 and 3, so position 2
    // shows slot 3; positions 0 and 3 lie outside and give 0.
    const std::pair<int, int> positions[] = {{1, 1}, {2, 3}, {3, 0}, {0, 0}};
    for (const auto& p : positions) EXPECT_EQ(packs->pictureAt(pack, p.first), p.second) << p.first;
    EXPECT_EQ(packs->pictureAt(2, 3), 3) << "any other book shows picture n at position n";
    std::vector<std::string> preload;
    packs->getLoadPath(pack, 1, preload);
    // The list follows the slots in use, so no path is asked for the deleted L02.
    EXPECT_EQ(preload, (std::vector<std::string>{packsRoot() + "MyPages/L01_picture.png",
                                                 packsRoot() + "MyPages/L03_picture.png"}));
}

TEST_F(MyPagesPackTest, TheBookMovesNoServerPackAndNoLocalProgress) {
    // The fixture numbers its entries from 101, and the five local packs come first, so Robots is
    // pack 6 with PackId 101 and Owls pack 7 with PackId 102.
    storeServerCatalog(tintest::catalogDocument({{"Robots", "robots.png"}, {"Owls", "owls.png"}}));
    PackManager* packs = relaunch();
    ASSERT_EQ(packs->getPacks().size(), 7u);
    const std::string robots = packs->getPackHistoryPicturePath(6, 1, true);
    const std::string owls = packs->getPackHistoryPicturePath(7, 2, true);
    const std::string local = packs->getPackHistoryPicturePath(2, 4, true);
    EXPECT_EQ(robots, packsRoot() + "ServerPack101/L01_history_picture.png");
    EXPECT_EQ(owls, packsRoot() + "ServerPack102/L02_history_picture.png");
    EXPECT_EQ(local, packsRoot() + "Pack2/L04_history_picture.png");
    // Each file holds its own path, so progress that was moved or swapped shows in the bytes.
    // writeText creates no folders, so the three pack folders must exist by now.
    for (const std::string& path : {robots, owls, local}) writeText(path, "progress of " + path);
    ASSERT_TRUE(packs->myPages().store(pageBytes("page")).ok);
    // The old manager is destroyed here, so the pointer has to be taken anew before it is used
    // again.
    packs = relaunch();
    EXPECT_EQ(packs->getPackHistoryPicturePath(6, 1, true), robots);
    EXPECT_EQ(packs->getPackHistoryPicturePath(7, 2, true), owls);
    EXPECT_EQ(packs->getPackHistoryPicturePath(2, 4, true), local);
    for (const std::string& path : {robots, owls, local}) EXPECT_EQ(readBytes(path), "progress of " + path);
    EXPECT_EQ(packs->getPictureCount(PackManager::kMyPagesPack), 1);
    EXPECT_TRUE(fileExists(packsRoot() + "MyPages/L01_picture.png"));
}

}  // namespace
