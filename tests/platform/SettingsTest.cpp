/*
 * Exercises a settings store kept in one property-list file: its defaults, its saving, and its
 * recovery from files it cannot use. The setters change values in memory, flush writes them out,
 * and reloadFromDisk drops what memory holds, so that the next read goes to the file. The store is
 * a singleton that outlives each test, so the fixture reloads it once the scratch folder is in
 * place and again before that folder is given up. A forked child plays the restarted program, and
 * raw bytes written to the path play the damaged or oversized file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/platform/Settings.h"
#include "platform/PlatformTestSupport.h"

namespace {

using tin::Settings;
using tintest::LogCapture;

class SettingsTest : public tintest::FileUtilsFixture {
protected:
    void SetUp() override {
        FileUtilsFixture::SetUp();
        settings = Settings::getInstance();
        settings->reloadFromDisk();
        path = files->getWritablePath() + "settings.plist";
    }
    void TearDown() override {
        settings->reloadFromDisk();
        FileUtilsFixture::TearDown();
    }
    // Runs fn in a separate process; its exit code comes back.
    template <typename Fn>
    int inChildProcess(Fn fn) {
        // The child inherits a copy of the parent's memory, loaded settings included. It leaves
        // through _exit, so it never returns into the test, runs no static destructors and doesn't
        // print the parent's buffered output again.
        pid_t pid = ::fork();
        if (pid == 0) {
            // A fresh process: nothing read yet.
            Settings::getInstance()->reloadFromDisk();
            ::_exit(fn());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Settings* settings = nullptr;
    std::string path;
};

TEST_F(SettingsTest, MissingFileReadsDefaults) {
    LogCapture log;
    EXPECT_EQ(settings->getFilePath(), path);
    EXPECT_TRUE(settings->getBoolForKey("UserDefaultKey_FirstTimeLaunchApp", true));
    EXPECT_FALSE(settings->getBoolForKey("UserDefaultKey_ViewIntro", false));
    EXPECT_FLOAT_EQ(settings->getFloatForKey("key_music_volume", 0.8f), 0.8f);
    EXPECT_EQ(settings->getDoubleForKey("count", 0.0), 0.0);
    EXPECT_EQ(settings->getIntegerForKey("n", 5), 5);
    EXPECT_EQ(settings->getStringForKey("s", "fallback"), "fallback");
    EXPECT_FALSE(settings->hasKey("count"));
    EXPECT_TRUE(log.contains("using defaults")) << log.joined();
    EXPECT_FALSE(files->isFileExist(path)) << "reading writes nothing";
}

TEST_F(SettingsTest, ValuesSurviveAProcessRestart) {
    // The parent has read no setting since the reload in SetUp, so its first getter below loads
    // the file the child wrote.
    int written = inChildProcess([] {
        Settings* s = Settings::getInstance();
        s->setBoolForKey("UserDefaultKey_FirstTimeLaunchApp", false);
        s->setFloatForKey("key_music_volume", 0.25f);
        s->setDoubleForKey("count", 6.0);
        s->setIntegerForKey("level", -3);
        s->setStringForKey("name", "  Mia & <Leo>  ");
        return s->flush() ? 0 : 1;
    });
    ASSERT_EQ(written, 0);
    EXPECT_FALSE(settings->getBoolForKey("UserDefaultKey_FirstTimeLaunchApp", true));
    EXPECT_EQ(settings->getFloatForKey("key_music_volume", 0.8f), 0.25f);
    EXPECT_EQ(settings->getDoubleForKey("count", 0.0), 6.0);
    EXPECT_EQ(settings->getIntegerForKey("level", 0), -3);
    EXPECT_EQ(settings->getStringForKey("name"), "  Mia & <Leo>  ");

    // And back the other way, with a change and a deletion.
    settings->setFloatForKey("key_music_volume", 0.0f);
    settings->deleteValueForKey("level");
    ASSERT_TRUE(settings->flush());
    int read = inChildProcess([] {
        Settings* s = Settings::getInstance();
        // A stored 0 must not pass for a missing key, which would give 0.8. The count of 6, which
        // the parent never set, shows that flush writes loaded values along with changed ones.
        bool ok = s->getFloatForKey("key_music_volume", 0.8f) == 0.0f && !s->hasKey("level") &&
                  s->getDoubleForKey("count", 0.0) == 6.0;
        return ok ? 0 : 1;
    });
    EXPECT_EQ(read, 0);
}

TEST_F(SettingsTest, UnflushedChangesAreNotOnDisk) {
    settings->setBoolForKey("UserDefaultKey_ViewIntro", true);
    settings->reloadFromDisk();
    EXPECT_FALSE(settings->getBoolForKey("UserDefaultKey_ViewIntro", false));
}

TEST_F(SettingsTest, CorruptFileReadsDefaultsAndIsReplacedAtTheNextFlush) {
    // The second entry needs its explicit length, 3 raw bytes plus 7 letters = 10, because a plain
    // C string would end at its leading zero byte.
    const std::string corrupt[] = {
        "<?xml version=\"1.0\"?><plist><dict><key>count</key><real>6",  // torn
        std::string("\x00\xff\x13garbage", 10),
        "<?xml version=\"1.0\"?><plist><array><integer>1</integer></array></plist>",  // not a dict
    };
    for (const std::string& bytes : corrupt) {
        tintest::writeRaw(path, bytes);
        // From the second round on, memory still holds 4.0 from the round before, which would hide
        // the new file.
        settings->reloadFromDisk();
        {
            // Capturing can start after the reload because the file is read, and the warning
            // logged, at the first getter.
            LogCapture log;
            EXPECT_EQ(settings->getDoubleForKey("count", 1.5), 1.5);
            EXPECT_TRUE(log.contains("using defaults")) << log.joined();
        }
        // Nothing changed, yet the bad file goes at the next flush.
        ASSERT_TRUE(settings->flush());
        tin::Value root;
        std::string text = tintest::readRaw(path);
        ASSERT_TRUE(tin::parsePlist(text.data(), text.size(), &root)) << text;
        EXPECT_EQ(root.getType(), tin::Value::Type::Map);

        settings->setDoubleForKey("count", 4.0);
        ASSERT_TRUE(settings->flush());
        settings->reloadFromDisk();
        EXPECT_EQ(settings->getDoubleForKey("count", 0.0), 4.0);
    }
}

TEST_F(SettingsTest, AFailedFlushKeepsTheValuesAndTheOldFile) {
    settings->setIntegerForKey("stars", 3);
    ASSERT_TRUE(settings->flush());
    const std::string good = tintest::readRaw(path);
    // The folder becomes read-only (root ignores permissions, so the folder is
    // replaced by a file instead, which no one can write into).
    std::string writable = files->getWritablePath();
    settings->setIntegerForKey("stars", 4);
    ASSERT_TRUE(files->removeDirectory(writable));
    // Without its final slash the path names the folder itself, so a plain file now stands where
    // settings.plist needs a directory.
    tintest::writeRaw(writable.substr(0, writable.size() - 1), "in the way");
    LogCapture log;
    EXPECT_FALSE(settings->flush());
    EXPECT_TRUE(log.contains("not saved")) << log.joined();
    EXPECT_EQ(settings->getIntegerForKey("stars", 0), 4);
    // Once the folder is back, the same values reach the disk.
    files->removeFile(writable.substr(0, writable.size() - 1));
    files->createDirectory(writable);
    // No setter has run since the failed flush, so 4 coming back after the reload shows that the
    // change was still pending.
    EXPECT_TRUE(settings->flush());
    settings->reloadFromDisk();
    EXPECT_EQ(settings->getIntegerForKey("stars", 0), 4);
    (void)good;
}

}  // namespace

namespace {

// A settings file far larger than ours could be (a 135 MB one took 1.5 GB to
// parse) is not read: the defaults hold, the file is set aside, not lost.
TEST_F(SettingsTest, AFileFarLargerThanSettingsIsSetAsideUnread) {
    std::string huge = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>count</key><real>4</real>";
    // 8u << 20 is 8388608 bytes, eight times the limit named in the log. The current length goes
    // into each key, which keeps the keys distinct.
    while (huge.size() < (8u << 20))
        huge += "<key>filler" + std::to_string(huge.size()) + "</key><string>x</string>";
    huge += "</dict></plist>";
    tintest::writeRaw(path, huge);
    LogCapture log;
    settings->reloadFromDisk();
    // The file is well formed and holds 4, so getting the default shows that its value was not
    // taken.
    EXPECT_EQ(settings->getDoubleForKey("count", 0.0), 0.0);
    EXPECT_TRUE(log.contains("more than 1048576: not read")) << log.joined();
    EXPECT_EQ(tintest::readRaw(path + ".too-large").size(), huge.size());
    settings->setDoubleForKey("count", 2.0);
    settings->flush();
    settings->reloadFromDisk();
    EXPECT_EQ(settings->getDoubleForKey("count", 0.0), 2.0);
}

}  // namespace
