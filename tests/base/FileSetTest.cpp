// Files written as one unit: whatever point a kill -9 stops the writer at,
// and whatever a full or failing disk refuses, a reader that settles the set
// finds the three files of one write, never a mix of two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSet.h"
#include "support/FileBytes.h"
#include "support/FolderWatch.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using tin::test::readFile;

bool exists(const std::string& path) {
    return tin::test::pathExists(path);
}

// Write `generation` of the set: each file starts with "<name> <generation>;"
// and is padded to a size of its own, so that the writes take a while.
struct Set {
    std::string folder;
    std::string journal() const { return folder + "/set.txt"; }
    std::vector<std::string> paths() const {
        return {folder + "/a.png", folder + "/b.png", folder + "/c.bin"};
    }
    static std::string content(const std::string& path, int generation) {
        std::string text = path.substr(path.size() - 5) + " " + std::to_string(generation) + ";";
        text.resize(text.size() + static_cast<size_t>(40000 + (generation % 7) * 9000 + path.size() * 100),
                    'x');
        return text;
    }
    bool write(int generation, bool dropLast = false) const {
        std::vector<std::string> bytes;
        for (const std::string& p : paths()) bytes.push_back(content(p, generation));
        std::vector<tin::FileSetEntry> entries;
        for (size_t i = 0; i < bytes.size(); ++i) {
            tin::FileSetEntry e;
            e.path = paths()[i];
            e.data = bytes[i].data();
            e.size = bytes[i].size();
            e.remove = dropLast && i + 1 == bytes.size();
            entries.push_back(e);
        }
        return tin::writeFileSet(journal(), entries);
    }
    // The generation every file of the set holds (-1: a mix; 0: none).
    int generation() const {
        int found = 0;
        for (const std::string& p : paths()) {
            const std::string text = readFile(p);
            const size_t space = text.find(' '), semicolon = text.find(';');
            const int g = text.empty() ? 0 : std::stoi(text.substr(space + 1, semicolon - space - 1));
            if (text != (g ? content(p, g) : std::string())) return -1;  // torn
            if (found && g != found) return -1;
            found = g;
        }
        return found;
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> left;
        for (const std::string& p : paths())
            if (exists(p + ".pending")) left.push_back(p + ".pending");
        if (exists(journal())) left.push_back(journal());
        return left;
    }
};

}  // namespace

// A writer saving generation after generation, killed at a step of its
// writing picked at random (seeded; the k-th change in the folder): after
// settling, all three files are of one generation, never older than before
// the writer started, and nothing of a write is left over.
TEST(FileSetTest, AKilledWriterLeavesOneWholeGeneration) {
    tin::test::TempFolder folder("tin-fileset");
    Set set{folder.path()};
    ASSERT_TRUE(set.write(1));
    std::mt19937 random(20270104);
    // A write makes about thirteen changes: three writes' worth.
    std::uniform_int_distribution<int> step(1, 40);
    int advanced = 0;
    for (int run = 0; run < 24; ++run) {
        const int at = step(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed at change " + std::to_string(at));
        const int before = set.generation();
        ASSERT_GT(before, 0);
        tin::test::FolderWatch watch(folder.path());
        ASSERT_TRUE(watch.isWatching());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int g = before + 1;; ++g) set.write(g);
        }
        int status = 0;
        ASSERT_TRUE(watch.killAt(child, at, &status));
        tin::settleFileSet(set.journal(), set.paths());
        const int after = set.generation();
        EXPECT_GE(after, before) << "a mix of two writes, or a write undone";
        EXPECT_TRUE(set.leftovers().empty());
        if (after > before) ++advanced;
    }
    EXPECT_GT(advanced, 0) << "no run got as far as a commit: the kills prove nothing";
}

// The states a kill can leave, each settled: a write that did not commit is
// thrown away, a committed one is finished however far it got, and a
// damaged journal is thrown away with a log line.
TEST(FileSetTest, EachStateAKillLeavesSettlesToOneWrite) {
    struct Case {
        const char* what;
        int pendings;  // files of generation 2 written beside their places
        bool journal;  // the commit was written
        int renamed;   // of them already in place
        const char* journalText;
        int expected;
    };
    const std::vector<Case> cases = {
        {"killed while writing the second file", 1, false, 0, nullptr, 1},
        {"killed before the commit", 3, false, 0, nullptr, 1},
        {"killed after the commit", 3, true, 0, nullptr, 2},
        {"killed after one rename", 3, true, 1, nullptr, 2},
        {"killed after every rename", 3, true, 3, nullptr, 2},
        {"a damaged journal", 3, true, 0, "garbage\nput a.png\n", 1},
        {"a journal naming other files", 3, true, 0, "tintaro file set 1\nput ../x\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tin::test::TempFolder folder("tin-fileset");
        Set set{folder.path()};
        ASSERT_TRUE(set.write(1));
        const std::vector<std::string> paths = set.paths();
        for (int i = 0; i < c.pendings; ++i)
            std::ofstream(paths[i] + ".pending") << Set::content(paths[i], 2);
        if (c.journal) {
            std::ofstream out(set.journal());
            if (c.journalText) {
                out << c.journalText;
            } else {
                out << "tintaro file set 1\nput a.png\nput b.png\nput c.bin\n";
            }
        }
        for (int i = 0; i < c.renamed; ++i) std::rename((paths[i] + ".pending").c_str(), paths[i].c_str());
        tin::test::LogCapture log;
        tin::settleFileSet(set.journal(), paths);
        EXPECT_EQ(set.generation(), c.expected);
        EXPECT_TRUE(set.leftovers().empty());
        if (c.journalText) {
            EXPECT_TRUE(log.contains("is damaged")) << log.joined();
        }
    }
}

// A write that cannot be made whole changes nothing; one that drops a file
// removes it with the others' change.
TEST(FileSetTest, AFailedWriteChangesNothingAndADroppedFileGoesWithTheWrite) {
    tin::test::TempFolder folder("tin-fileset");
    Set set{folder.path()};
    ASSERT_TRUE(set.write(1));
    // The last file's pending name is taken by a folder: it cannot be written.
    const std::string blocked = set.paths()[2] + ".pending";
    ASSERT_TRUE(std::filesystem::create_directory(blocked));
    tin::test::LogCapture log;
    EXPECT_FALSE(set.write(2));
    EXPECT_TRUE(log.contains("cannot create")) << log.joined();
    std::filesystem::remove(blocked);
    EXPECT_EQ(set.generation(), 1);
    EXPECT_TRUE(set.leftovers().empty());

    ASSERT_TRUE(set.write(3, true));
    EXPECT_EQ(readFile(set.paths()[0]), Set::content(set.paths()[0], 3));
    EXPECT_EQ(readFile(set.paths()[1]), Set::content(set.paths()[1], 3));
    EXPECT_FALSE(exists(set.paths()[2]));
}
