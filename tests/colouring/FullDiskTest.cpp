// Saving on a disk that is full or nearly full (a small tmpfs of its own,
// filled to leave 0 to 256 KiB): every save leaves the progress picture, the
// thumbnail and the undo history of one save, the new one or the one before,
// and nothing half-written; once space is freed the next save goes through.
//
// The small disk is a tmpfs mounted on a folder of the test's own in a mount
// namespace of its own (a user namespace makes that possible without root);
// the test program runs the inner test there, its writable folder on that
// disk. Where namespaces are not allowed the test is skipped.
#include <cstdlib>
#include <filesystem>

#include "ColouringFixture.h"
#include "support/SmallDisk.h"

using namespace colouring;

namespace {

constexpr const char* kDiskVariable = "TINTARO_SMALL_DISK";

class SmallDiskTest : public ColouringTest {
protected:
    struct Files {
        std::string picture, logo, undo;
        bool operator==(const Files& o) const {
            return picture == o.picture && logo == o.logo && undo == o.undo;
        }
    };
    Files files() const {
        return Files{readFile(historyPicture()), readFile(historyLogo()),
                     readFile(PackManager::getInstance()->getPath(1, 1, true, "history_undo.bin"))};
    }
    // What the folder holds besides the files of one save.
    std::vector<std::string> strays() const {
        std::vector<std::string> found;
        for (const auto& e :
             std::filesystem::directory_iterator(PackManager::getInstance()->getPackPath(1, true))) {
            const std::string name = e.path().filename().string();
            if (name != "L01_history_picture.png" && name != "L01_history_logo.png" &&
                name != "L01_history_undo.bin")
                found.push_back(name);
        }
        return found;
    }
    // Fills the disk to leave `free` bytes (as the file system counts them).
    void fillLeaving(size_t free) { tin::test::fillDiskLeaving(m_disk, filler_path(), free); }
    void unfill() { std::remove(filler_path().c_str()); }
    std::string filler_path() const { return m_disk + "/filler"; }
    // The game's writable folder on the small disk.
    void useSmallDisk() {
        const char* disk = std::getenv(kDiskVariable);
        ASSERT_TRUE(disk && *disk) << "run by FullDiskTest only";
        m_disk = disk;
        const std::string writable = m_disk + "/writable/";
        std::filesystem::create_directories(writable);
        tin::FileUtils::getInstance()->setWritablePath(writable);
        PackManager::destroyInstance();
    }

    std::string m_disk;
};

}  // namespace

// Run inside the namespace by the test below.
TEST_F(SmallDiskTest, DISABLED_EverySaveOnAFullDiskIsWholeOrNothing) {
    useSmallDisk();
    GameScene* scene = open();
    drag(body(scene), body(scene) + tin::Vec2(60, 30), 6);
    scene->save();
    Files before = files();
    ASSERT_FALSE(before.picture.empty());
    int whole = 0, nothing = 0;
    for (size_t kib : {0, 4, 8, 12, 16, 24, 32, 48, 64, 96, 128, 256}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB free");
        const float dx = static_cast<float>(kib % 5) * 14, dy = static_cast<float>(kib % 3) * 30;
        drag(belly(scene) + tin::Vec2(dx - 60, dy - 20), belly(scene) + tin::Vec2(dx, dy), 4);
        fillLeaving(kib * 1024);
        scene->save();
        unfill();
        const Files attempt = files();
        EXPECT_TRUE(strays().empty()) << "left behind: " << strays().front();
        scene->save();  // with room: what that save writes
        const Files roomy = files();
        const bool same = attempt == before;
        // Without room for its history the picture goes alone, the old
        // history removed with the rest of that save.
        const bool whole_ = attempt == roomy || (attempt.picture == roomy.picture &&
                                                 attempt.logo == roomy.logo && attempt.undo.empty());
        EXPECT_TRUE(same || whole_) << "the files come from two saves";
        whole += !same;
        nothing += same;
        before = roomy;
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(nothing, 0);
}

TEST(FullDiskTest, SavesOnASmallFullDiskAreWholeOrNothing) {
    tin::test::runOnSmallDisk("test_colouring", "SmallDiskTest.DISABLED_*", kDiskVariable);
}
