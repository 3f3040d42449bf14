#pragma once
// A small, nearly full disk for tests of writes that run out of room: a
// tmpfs of its own mounted on a temporary folder in a mount namespace of its
// own (a user namespace makes that possible without root). The test program
// runs its disabled inner tests there (`filter`), with the disk's folder in
// the environment variable `variable`; where namespaces are not allowed the
// outer test is skipped.
//
//   TEST(X, Y) { tin::test::runOnSmallDisk("test_content", "Inner.DISABLED_*", "TINTARO_SMALL_DISK"); }
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace tin::test {

namespace smalldisk {

constexpr int kCannotMount = 77;

inline bool writeAll(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t n = std::strlen(text);
    const bool ok = ::write(fd, text, n) == static_cast<ssize_t>(n);
    ::close(fd);
    return ok;
}

}  // namespace smalldisk

// Runs the inner tests on an 8 MB tmpfs; fails the calling test when they fail.
inline void runOnSmallDisk(const char* program, const char* filter, const char* variable) {
    using namespace smalldisk;
    TempFolder disk("tin-small-disk");
    ::setenv(variable, disk.path().c_str(), 1);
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
        const std::string gtestFilter = std::string("--gtest_filter=") + filter;
        ::execl("/proc/self/exe", program, gtestFilter.c_str(), "--gtest_also_run_disabled_tests",
                static_cast<char*>(nullptr));
        ::_exit(kCannotMount);
    }
    ::unsetenv(variable);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no mount namespace here for a small disk";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write on the small disk went wrong (its output is above)";
}

// Fills the disk mounted at `disk` with the file `filler` to leave `free`
// bytes (as the file system counts them).
inline void fillDiskLeaving(const std::string& disk, const std::string& filler, size_t free) {
    struct statvfs info;
    ASSERT_EQ(::statvfs(disk.c_str(), &info), 0);
    const size_t available = static_cast<size_t>(info.f_bavail) * info.f_frsize;
    ASSERT_GT(available, free);
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'f');
    for (size_t left = available - free; left >= block.size(); left -= block.size()) out << block;
}

}  // namespace tin::test
