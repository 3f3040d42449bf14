// Saving on a disk that is full or nearly full (a small tmpfs of its own,
// filled to leave 0 to 256 KiB): every save leaves the progress picture, the
// thumbnail and the undo history of one save, the new one or the one before,
// and nothing half-written; once space is freed the next save goes through.
//
// The small disk is a tmpfs mounted on a folder of the test's own in a mount
// namespace of its own (a user namespace makes that possible without root);
// the test program runs the inner test there, its writable folder on that
// disk. Where namespaces are not allowed the test is skipped.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ColouringFixture.h"
#include "support/TempFolder.h"

using namespace colouring;

namespace {

constexpr int kCannotMount = 77;
constexpr const char* kDiskVariable = "TINTARO_SMALL_DISK";

bool writeAll(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t n = std::strlen(text);
    const bool ok = ::write(fd, text, n) == static_cast<ssize_t>(n);
    ::close(fd);
    return ok;
}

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
    void fillLeaving(size_t free) {
        struct statvfs disk;
        ASSERT_EQ(::statvfs(m_disk.c_str(), &disk), 0);
        const size_t available = static_cast<size_t>(disk.f_bavail) * disk.f_frsize;
        ASSERT_GT(available, free);
        std::ofstream filler(filler_path(), std::ios::binary);
        const std::string block(4096, 'f');
        for (size_t left = available - free; left >= block.size(); left -= block.size()) filler << block;
    }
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
    tin::test::TempFolder disk("tin-small-disk");
    ::setenv(kDiskVariable, disk.path().c_str(), 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string uid = "0 " + std::to_string(::getuid()) + " 1";
        const std::string gid = "0 " + std::to_string(::getgid()) + " 1";
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kCannotMount);
        writeAll("/proc/self/setgroups", "deny");
        if (!writeAll("/proc/self/uid_map", uid.c_str()) || !writeAll("/proc/self/gid_map", gid.c_str()))
            ::_exit(kCannotMount);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.path().c_str(), "tmpfs", 0, "size=8m") != 0)
            ::_exit(kCannotMount);
        ::execl("/proc/self/exe", "test_colouring", "--gtest_filter=SmallDiskTest.DISABLED_*",
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(kCannotMount);
    }
    ::unsetenv(kDiskVariable);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace here for a small disk";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save on the small disk went wrong (its output is above)";
}
