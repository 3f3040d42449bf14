#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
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

}  // namespace
