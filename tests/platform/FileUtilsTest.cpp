/*
 * Drives the FileUtils singleton against a real scratch folder tree and checks lookup order,
 * existence tests, whole-file reads, writes, folder changes, the choice of writable folder and the
 * storage notices. The fixture puts files of one name into several folders with different
 * contents, so a result shows which folder answered. The base fixture starts with no search paths,
 * so each lookup test sets the ones it needs. Some tests also change process-wide state, namely
 * environment variables, the storage listener and the working directory, which has to be put back
 * before another test runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "platform/PlatformTestSupport.h"

namespace {

using tintest::FileUtilsFixture;
using tintest::LogCapture;
using tintest::writeRaw;

class FileUtilsTest : public FileUtilsFixture {
protected:
    void SetUp() override {
        // The base part has to run first: it fills in files and dir, which the lines below use.
        FileUtilsFixture::SetUp();
        files->createDirectories(dir + "a/sub");
        files->createDirectories(dir + "b");
        files->createDirectories(dir + "elsewhere");
        // x.txt lies in four folders, y.txt only in b and z.txt only in the root. The contents
        // name the folder, so a read also tells which copy was taken.
        writeRaw(dir + "a/x.txt", "a");
        writeRaw(dir + "b/x.txt", "b");
        writeRaw(dir + "b/y.txt", "b");
        writeRaw(dir + "x.txt", "root");
        writeRaw(dir + "z.txt", "root");
        writeRaw(dir + "elsewhere/x.txt", "elsewhere");
    }
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndTheRootLast) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string foundIn;  // folder below the root ("" is the root itself) or an absolute one
    };
    const std::string abs = dir + "elsewhere";
    const Case cases[] = {
        {{"a", "b"}, "x.txt", "a/"},
        {{"b", "a"}, "x.txt", "b/"},
        {{"a", "b"}, "y.txt", "b/"},
        // Only in the root: found there, last.
        {{"a", "b"}, "z.txt", ""},
        {{}, "x.txt", ""},
        // Absolute entries are used as they are.
        {{abs, "a"}, "x.txt", abs + "/"},
        // Folders resolve too.
        {{"a/"}, "sub", "a/"},
    };
    for (const Case& c : cases) {
        files->setSearchPaths(c.paths);
        // rfind with position 0 is a starts-with test. "a/" with x.txt becomes dir + "a/x.txt",
        // while abs + "/" already begins with a slash and is not put below dir.
        std::string want = (c.foundIn.rfind('/', 0) == 0 ? c.foundIn : dir + c.foundIn) + c.name;
        EXPECT_EQ(files->fullPathForFilename(c.name), want)
            << c.name << " with " << c.paths.size() << " paths";
    }
}

TEST_F(FileUtilsTest, AddSearchPathAppendsOrPrependsOnce) {
    files->setSearchPaths({"b"});
    files->addSearchPath("a");
    EXPECT_EQ(files->fullPathForFilename("x.txt"), dir + "b/x.txt");
    // The path is in the list already, at the back. Asking for the front moves it there, so
    // a/x.txt now hides b/x.txt.
    files->addSearchPath("a", true);
    EXPECT_EQ(files->fullPathForFilename("x.txt"), dir + "a/x.txt");
    // "a/" and "a" count as the same entry. Adding it again neither doubles it nor moves it to the
    // back, and the list keeps its entries with a trailing slash.
    files->addSearchPath("a/");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"a/", "b/"}));
}

TEST_F(FileUtilsTest, MissingNamesGiveEmptyWithAReasonAndAbsolutePathsPassThrough) {
    files->setSearchPaths({"a", "b"});
    LogCapture log;
    // An empty result is the only sign a caller gets, so the log has to name the file that was
    // looked for.
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "");
    EXPECT_TRUE(log.contains("nowhere.png")) << log.joined();
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // An absolute path is the caller's own, existing or not (it may be about to be written).
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_EQ(files->fullPathForFilename(dir + "a/x.txt"), dir + "a/x.txt");
}

TEST_F(FileUtilsTest, ExistenceTestsTellFilesFromFolders) {
    files->setSearchPaths({"a", "b"});
    // Captures from here to the end of the test, so that the last check covers all the existence
    // questions together.
    LogCapture log;
    EXPECT_TRUE(files->isFileExist("y.txt"));
    EXPECT_TRUE(files->isFileExist(dir + "z.txt"));
    // The name does resolve, to a/sub, but to a folder: being found is not enough to count as a
    // file.
    EXPECT_FALSE(files->isFileExist("sub"));
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_FALSE(files->isFileExist(dir + "missing.txt"));
    EXPECT_TRUE(files->isDirectoryExist("sub"));
    EXPECT_TRUE(files->isDirectoryExist(dir + "b"));
    EXPECT_FALSE(files->isDirectoryExist("y.txt"));
    EXPECT_TRUE(log.lines().empty()) << "a 'no' is not an error: " << log.joined();
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextOrBytes) {
    // The length of 10 is needed: built from the bare literal, the string would end at the first
    // zero byte and be empty. The line ends and the second zero byte would show up any text-mode
    // translation or cut.
    const std::string binary("\x00\x01\xff\n\r\x00tail", 10);
    writeRaw(dir + "b/bin.dat", binary);
    writeRaw(dir + "b/empty.txt", "");
    files->setSearchPaths({"a", "b"});
    EXPECT_EQ(files->getStringFromFile("bin.dat"), binary);
    std::vector<uint8_t> bytes = files->getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(files->getStringFromFile("x.txt"), "a");

    // The old text shows that reading an empty file succeeds and still replaces what the string
    // held.
    std::string contents = "junk";
    EXPECT_TRUE(files->readFile("empty.txt", &contents));
    EXPECT_EQ(contents, "");
    LogCapture log;
    EXPECT_FALSE(files->readFile("absent.txt", &contents));
    EXPECT_FALSE(files->readFile("sub", &contents));  // a folder is not readable as a file
    // This call has no success flag: an absent file comes back as an empty vector, and the reason
    // goes to the log.
    EXPECT_TRUE(files->getDataFromFile("absent.txt").empty());
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritesRemovesAndCreatesFolders) {
    std::string path = dir + "b/out.bin";
    ASSERT_TRUE(files->writeDataToFile({0, 1, 2, 255}, path));
    EXPECT_EQ(tintest::readRaw(path), std::string("\x00\x01\x02\xff", 4));
    ASSERT_TRUE(files->writeStringToFile("again", path));
    EXPECT_EQ(tintest::readRaw(path), "again");
    // The vectors are compared in order, so the listing has to come back as bare names in this
    // order, and a leftover temporary file would make it longer.
    EXPECT_EQ(files->listFiles(dir + "b"), (std::vector<std::string>{"out.bin", "x.txt", "y.txt"}))
        << "no temporary file is left behind";

    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    // Removing a file that is already gone is a failure, unlike removeDirectory, which returns
    // true for a folder that was never there.
    EXPECT_FALSE(files->removeFile(path));

    EXPECT_TRUE(files->createDirectory(dir + "new"));
    EXPECT_TRUE(files->createDirectory(dir + "new/"));  // already there
    // createDirectory makes one level only and fails when the parent is missing. createDirectories
    // below makes the whole chain, unless a file stands where a folder is needed.
    EXPECT_FALSE(files->createDirectory(dir + "missing/parent"));
    EXPECT_FALSE(files->createDirectory(dir + "z.txt"));  // a file is in the way
    EXPECT_TRUE(files->createDirectories(dir + "missing/parent/child"));
    EXPECT_TRUE(files->isDirectoryExist(dir + "missing/parent/child"));
    EXPECT_FALSE(files->createDirectories(dir + "z.txt/below"));
    // The folder still holds parent/child, so the removal has to take everything below it as well.
    EXPECT_TRUE(files->removeDirectory(dir + "missing"));
    EXPECT_FALSE(files->isDirectoryExist(dir + "missing"));
}

// Environment variables are process-wide: set for one test, restored after.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope. The old value is copied before the change,
    // because the pointer from getenv may not outlast a setenv of the same name.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = ::getenv(name);
        m_had = old != nullptr;
        if (old) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // m_had tells a variable that was unset from one that was set to an empty string. Nested
    // scopes on one name unwind in reverse order, so the inner one gives back the outer one's
    // value.
    ~ScopedEnv() {
        if (m_had) {
            ::setenv(m_name, m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST_F(FileUtilsTest, WritablePathComesFromTheOptionThenTheEnvironmentThenTheUserFolder) {
    // The temporary string is gone after this line, which is fine because setenv copies the value.
    ScopedEnv xdg("XDG_DATA_HOME", (dir + "xdg").c_str());
    ScopedEnv home("HOME", (dir + "home").c_str());
    {
        // Option and variable are both set here, so the first answer shows that the option wins.
        // Clearing the option with an empty string then lets the variable through.
        ScopedEnv env("TINTARO_WRITABLE", (dir + "from-env").c_str());
        files->setWritablePath(dir + "from-option");
        EXPECT_EQ(files->getWritablePath(), dir + "from-option/");
        files->setWritablePath("");
        EXPECT_EQ(files->getWritablePath(), dir + "from-env/");
    }
    {
        ScopedEnv env("TINTARO_WRITABLE", nullptr);
        // Below the two user folders a tintaro/ folder is added, while the option and
        // TINTARO_WRITABLE name the final folder themselves.
        EXPECT_EQ(files->getWritablePath(), dir + "xdg/tintaro/");
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(files->getWritablePath(), dir + "home/.local/share/tintaro/");
    }
    // Each answer was created on demand.
    for (const char* sub : {"from-option", "from-env", "xdg/tintaro", "home/.local/share/tintaro"}) {
        EXPECT_TRUE(files->isDirectoryExist(dir + sub)) << sub;
    }
}

// The browser's storage syncs on these notices: every change that reached
// the disk is heard of once, a failed write is not.
TEST_F(FileUtilsTest, StorageListenerHearsOfEveryWriteAndRemovalThatHappened) {
    std::vector<std::string> heard;
    // The listener holds a reference to the local vector, so it has to be taken out again before
    // this test returns.
    tin::setStorageChangeListener([&](const std::string& path) { heard.push_back(path); });
    LogCapture log;
    EXPECT_TRUE(files->writeStringToFile("one", dir + "b/new.txt"));
    EXPECT_TRUE(tin::writeFileAtomically(dir + "b/raw.bin", std::string("\x01\x02")));
    // The parent folder is missing, so nothing reaches the disk and no notice may come.
    EXPECT_FALSE(files->writeStringToFile("lost", dir + "missing-folder/never.txt"));
    EXPECT_TRUE(files->removeFile(dir + "b/new.txt"));
    EXPECT_FALSE(files->removeFile(dir + "b/new.txt"));
    // The folder still holds x.txt and sub, yet one notice with the folder's own path is expected,
    // not one for each entry.
    EXPECT_TRUE(files->removeDirectory(dir + "a"));
    // This succeeds although there was nothing to remove. As the disk did not change, the path
    // must not appear in the list.
    EXPECT_TRUE(files->removeDirectory(dir + "never-there"));
    tin::setStorageChangeListener(nullptr);
    EXPECT_TRUE(files->writeStringToFile("unheard", dir + "b/after.txt"));
    // new.txt is listed twice, once for its write and once for its removal. The second, failed
    // removal adds nothing.
    const std::vector<std::string> expected = {dir + "b/new.txt", dir + "b/raw.bin", dir + "b/new.txt",
                                               dir + "a"};
    EXPECT_EQ(heard, expected);
}

}  // namespace

// A relative writable folder is fixed against the working directory of the
// moment, so the files written below it are found again by every look-up
// (which would otherwise search the resource folders for them).
TEST_F(FileUtilsTest, ARelativeWritableFolderIsMadeAbsoluteAndItsFilesAreFoundAgain) {
    // With a null buffer and size 0 getcwd allocates the string itself, so it has to be freed at
    // the end.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_NE(previous, nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    files->setSearchPaths({"a", "b"});
    struct Case {
        const char* option;
        const char* env;
        std::string want;
    };
    // The working directory is put in front of the text as it stands: "./rel2/" keeps its "./".
    // The last case leaves the option empty, so the variable supplies the relative folder.
    const Case cases[] = {
        {"rel", nullptr, dir + "rel/"},
        {"./rel2/", nullptr, dir + "./rel2/"},
        {"", "rel-env", dir + "rel-env/"},
    };
    for (const Case& c : cases) {
        ScopedEnv env("TINTARO_WRITABLE", c.env);
        files->setWritablePath(c.option);
        const std::string writable = files->getWritablePath();
        EXPECT_EQ(writable, c.want) << c.option << c.env;
        ASSERT_TRUE(files->writeStringToFile("kept", writable + "progress.txt"));
        // From here a folder still held as "rel" would mean elsewhere/rel, and the file written
        // above would not be found.
        ASSERT_EQ(::chdir("elsewhere"), 0);
        // A folder set is kept whatever the working directory becomes (the
        // runner sets the environment's folder at launch too).
        if (*c.option) {
            EXPECT_EQ(files->getWritablePath(), writable);
        }
        EXPECT_TRUE(files->isFileExist(writable + "progress.txt")) << writable;
        EXPECT_EQ(files->getStringFromFile(writable + "progress.txt"), "kept") << writable;
        // The next case expects its folder below dir, and its own chdir to "elsewhere" is relative
        // to dir too.
        ASSERT_EQ(::chdir(dir.c_str()), 0);
    }
    files->setWritablePath("");
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
}
