#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

using tin::test::readFile;

bool exists(const std::string& path) {
    return tin::test::pathExists(path);
}

// The temporary files of a folder (our pattern), by name.
std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Kills a writer of a large file while its temporary file is on disk, as a
// phone does to a game in the background; what the writer leaves stays.
std::vector<std::string> killAWriterMidWrite(const std::string& path, const std::string& folder) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        pid_t child = ::fork();
        if (child < 0) return {};
        if (child == 0) {
            std::string big(64 << 20, 'x');
            tin::writeFileAtomically(path, big);
            ::_exit(0);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (temporaries(folder).empty() && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = 0;  // finished before it could be killed: try again
                break;
            }
        }
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (!temporaries(folder).empty()) return temporaries(folder);
    }
    return {};
}

TEST(AtomicFileTest, ReplacesTheWholeFile) {
    tin::test::TempFolder dir("tin-atomic");
    std::string path = dir.file("a.bin");
    ASSERT_TRUE(tin::writeFileAtomically(path, std::string("first version, long")));
    ASSERT_TRUE(tin::writeFileAtomically(path, std::string("second")));
    EXPECT_EQ(readFile(path), "second");
}

TEST(AtomicFileTest, MissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(tin::writeFileAtomically("/nonexistent-folder-tin/x.png", std::string("x")));
    EXPECT_FALSE(tin::writeFileAtomically("", std::string("x")));
}

TEST(AtomicFileTest, WriterKilledHalfWayLeavesTheOldFile) {
    tin::test::TempFolder dir("tin-atomic");  // with what the killed writer left
    std::string path = dir.file("progress.png");
    ASSERT_TRUE(tin::writeFileAtomically(path, std::string("old good file")));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A writer that dies mid-write: a huge buffer written slowly while
        // the parent kills it.
        std::string big(64 << 20, 'x');
        tin::writeFileAtomically(path, big);
        ::_exit(0);
    }
    ::usleep(20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string now = readFile(path);
    EXPECT_TRUE(now == "old good file" || now.size() == (64u << 20)) << "never a torn file";
}

TEST(AtomicFileTest, TheNextWriteToAFolderRemovesWhatAKilledWriterLeft) {
    tin::test::TempFolder dir("tin-atomic");
    tin::test::TempFolder other("tin-atomic-other");
    const std::string path = dir.file("L01_history_picture.png");
    ASSERT_TRUE(tin::writeFileAtomically(path, std::string("old good file")));
    const std::vector<std::string> left = killAWriterMidWrite(path, dir.path());
    ASSERT_EQ(left.size(), 1u) << "no writer was caught mid-write";
    // A write elsewhere leaves this folder alone.
    ASSERT_TRUE(tin::writeFileAtomically(other.file("settings.plist"), std::string("s")));
    EXPECT_TRUE(exists(dir.file(left[0])));
    // The next write here (of any file) removes it.
    ASSERT_TRUE(tin::writeFileAtomically(dir.file("L01_history_logo.png"), std::string("logo")));
    EXPECT_TRUE(temporaries(dir.path()).empty());
    EXPECT_EQ(readFile(path), "old good file");
}

TEST(AtomicFileTest, OnlyAbandonedFilesOfOurOwnPatternAreRemoved) {
    tin::test::TempFolder dir("tin-atomic");
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"a.png.tmp-Ab3xY9", true},
        {"ServerPacksInfo.plist.tmp-000000", true},
        {"a.png.tmp-Ab3xY", false},    // five characters
        {"a.png.tmp-Ab3xY9z", false},  // seven
        {"a.png.tmp-Ab_xY9", false},   // not mkstemp's letters
        {".tmp-Ab3xY9", false},        // no name before it
        {"a.png.TMP-Ab3xY9", false},
        {"a.png.tmp-Ab3xY9.png", false},
        {"a.png", false},
        {"tempServerPacksInfo.plist", false},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.file(c.name)) << "x";
    }
    // Not regular files: a folder and a link of the same pattern stay, and
    // so does the file the link points to.
    ASSERT_EQ(::mkdir(dir.file("sub.tmp-abcdef").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("a.png").c_str(), dir.file("link.tmp-abcdef").c_str()), 0);
    // A temporary file a live writer holds (its lock) stays too.
    const std::string held = dir.file("b.png.tmp-HeLd01");
    int fd = ::open(held.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    tin::removeStaleTemporaryFiles(dir.path());
    for (const Case& c : cases) EXPECT_EQ(exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(exists(dir.file("sub.tmp-abcdef")));
    EXPECT_TRUE(exists(dir.file("link.tmp-abcdef")));
    EXPECT_TRUE(exists(held));
    ::close(fd);  // its writer is gone: now it is abandoned
    tin::removeStaleTemporaryFiles(dir.path());
    EXPECT_FALSE(exists(held));
}

// Writers of one folder on several threads never take each other's
// temporary files for abandoned ones.
TEST(AtomicFileTest, WritersOfOneFolderAtOnceAllSucceed) {
    tin::test::TempFolder dir("tin-atomic");
    constexpr int kThreads = 6, kWrites = 40;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string bytes(100000 + t, static_cast<char>('a' + t));
            for (int i = 0; i < kWrites; ++i) {
                if (!tin::writeFileAtomically(dir.file("file" + std::to_string(t)), bytes)) ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        EXPECT_EQ(readFile(dir.file("file" + std::to_string(t))).size(), 100000u + t);
    }
    EXPECT_TRUE(temporaries(dir.path()).empty());
}

}  // namespace
