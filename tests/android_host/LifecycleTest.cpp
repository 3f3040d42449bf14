// The activity's life as Android runs it, each call from the UI thread while
// the view's GL thread goes on drawing in the gaps between them: pauses
// that keep or drop the GL context, a surface that goes and comes back, a
// context lost under the frames, many trips to the background, a recreated
// activity, the game's log and its end.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "AndroidGameHost.h"
#include "AndroidLog.h"
#include "HostFixture.h"
#include "JniConversions.h"
#include "SystemFunctionManager.h"
#include "engine/base/Log.h"
#include "jni/JvmFixture.h"

namespace hosttest {
namespace {

// How the view and the device treat one trip to the background.
struct Trip {
    const char* name;
    int framesBeforePause;  // drawn after the game's pause event, before the view's pause
    int framesAfterResume;  // drawn after the view's resume, before the game's resume event
    bool dropsContext;      // the device releases the context on pause
    bool losesSurface;      // the window's surface goes while stopped, and comes back
};

class Lifecycle : public HostFixture {
protected:
    // The painting so far: every stroke's pixels on the screen.
    std::vector<size_t> m_strokes;
    size_t m_onDisk = 0;

    void paint(float y) {
        std::vector<size_t> stroke = paintStroke(y);
        ASSERT_GT(stroke.size(), 300u) << "the stroke at " << y << " left no paint";
        m_strokes.insert(m_strokes.end(), stroke.begin(), stroke.end());
    }

    // One trip to the background and back; afterwards every stroke is on the
    // screen again.
    void trip(const Trip& t, bool newPaint) {
        SCOPED_TRACE(t.name);
        m_host.setLifecycleGapFrames(t.framesBeforePause, t.framesAfterResume);
        m_host.setDropsContextOnPause(t.dropsContext);
        const int contexts = m_host.contextsMade();
        ASSERT_TRUE(m_host.pause());
        if (t.losesSurface) m_host.setHasSurface(false);
        m_host.frames(2);  // a paused view draws nothing
        if (t.losesSurface) m_host.setHasSurface(true);
        m_host.resume();
        m_host.frames(2);
        EXPECT_EQ(m_host.contextsMade(), contexts + (t.dropsContext ? 1 : 0));
        const size_t kept = stillRed(screen(), m_strokes);
        // Nearly all: a few may be covered by what moves over the picture.
        EXPECT_GE(kept, m_strokes.size() * 98 / 100)
            << "of " << m_strokes.size() << " painted pixels " << kept << " are on the screen after the trip";
        // Each pause after new paint wrote the progress, with that paint.
        const size_t onDisk = redPixelsOnDisk();
        if (newPaint) {
            EXPECT_GT(onDisk, m_onDisk) << "the pause did not write the new paint";
        } else {
            EXPECT_GE(onDisk, m_onDisk) << "a pause wrote less paint than there was";
        }
        m_onDisk = onDisk;
    }
};

// Every way the view and the device can take a trip to the background: the
// painting is back on the screen after each, and each pause writes it.
TEST_F(Lifecycle, PaintingSurvivesEveryKindOfTripToTheBackground) {
    const Trip trips[] = {
        {"context kept, nothing drawn between", 0, 0, false, false},
        {"context kept, frames between", 3, 2, false, false},
        {"context dropped, nothing drawn between", 0, 0, true, false},
        {"context dropped after one frame", 1, 0, true, false},
        {"context dropped, frames on both sides", 4, 3, true, false},
        {"surface gone and back, context kept", 2, 1, false, true},
        {"surface and context gone", 2, 1, true, true},
    };
    launch("PaintingSurvivesEveryKindOfTripToTheBackground");
    openPicture();
    float y = 170;
    for (const Trip& t : trips) {
        paint(y);
        y += 45;
        trip(t, true);
    }
    // The canvas restored after all that still takes paint, and saves it.
    paint(y);
    trip(trips[0], true);
}

// A context lost under the frames, without a pause, takes the painting with
// it (nothing was read back): the colouring scene paints it again from its
// own copy, a new stroke paints as before the loss (the region map came
// back too), and the next pause saves it, never less than the saved picture.
TEST_F(Lifecycle, APaintingLostWithoutAPauseComesBackAndIsSaved) {
    launch("APaintingLostWithoutAPauseComesBackAndIsSaved");
    openPicture();
    paint(170);
    trip({"context kept", 0, 0, false, false}, true);
    const size_t saved = redPixelsOnDisk();
    ASSERT_GT(saved, 0u);
    const int contexts = m_host.contextsMade();
    m_host.loseContextUnderFrames();
    m_host.frames(3);
    EXPECT_EQ(m_host.contextsMade(), contexts + 1);
    EXPECT_GE(stillRed(screen(), m_strokes), m_strokes.size() * 98 / 100) << "the painting did not come back";
    const size_t before = m_strokes.size();
    paint(215);
    EXPECT_GE(m_strokes.size() - before, before * 9 / 10) << "the stroke after the loss barely painted";
    trip({"after the loss", 1, 1, false, false}, true);
    EXPECT_GE(redPixelsOnDisk(), saved) << "a save wrote less than the saved picture";
}

// A hundred trips to the background, each of a kind drawn at random (seeded):
// after every one the painting is on the screen, and no pause writes less
// of it than the one before.
TEST_F(Lifecycle, AHundredTripsToTheBackground) {
    launch("AHundredTripsToTheBackground");
    openPicture();
    std::mt19937 random(27);
    std::uniform_int_distribution<int> before(0, 3), after(0, 2), percent(0, 99);
    float y = 170;
    for (int i = 0; i < 100; ++i) {
        const bool newPaint = i % 20 == 0;
        if (newPaint) {
            paint(y);
            y += 45;
        }
        const std::string name = "trip " + std::to_string(i);
        const Trip t{name.c_str(), before(random), after(random), percent(random) < 15, percent(random) < 15};
        trip(t, newPaint);
        if (HasFailure()) return;  // one broken trip says it all
    }
}

// The activity destroyed and made again: the game keeps running in the same
// process, its painting comes back in the new view's context, and from then
// on it reads its files through the new reader, sounds through the new
// player and reaches the new device-services object; the old ones are let
// go (no global reference holds them).
TEST_F(Lifecycle, ARecreatedActivityTakesOverTheGame) {
    jclass services = jnitest::findClass("com/common/android/jni/QVSystemFunction");
    ASSERT_NE(services, nullptr);
    jnitest::callStatic(services, "create", "()V");
    launch("ARecreatedActivityTakesOverTheGame");
    openPicture();
    paint(170);
    m_host.setLifecycleGapFrames(2, 1);
    const int oldReads = m_host.readsOfCurrentReader();  // of the activity about to go
    ASSERT_TRUE(m_host.recreate());
    m_host.frames(3);
    EXPECT_GE(stillRed(screen(), m_strokes), m_strokes.size() * 98 / 100) << "the painting did not come back";
    EXPECT_EQ(m_host.readsOfOldReaders(), oldReads)
        << "files were read through the destroyed activity's reader";
    EXPECT_GT(m_host.readsOfCurrentReader(), 0) << "the new context's pictures came from nowhere?";
    EXPECT_EQ(m_host.soundCallsAfterRelease(), 0) << "the released player was still called";
    std::vector<std::string> calls = m_host.soundCalls();
    auto called = [&calls](const std::string& start) {
        for (const std::string& c : calls)
            if (c.rfind(start, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(called("playMusic(")) << "the new player did not take over the music";
    EXPECT_TRUE(called("resumeMusic()"));
    jnitest::takeCalls(services);
    m_host.onGLThread([] { SystemFunctionManager::getInstance()->makeToast("after the recreation"); });
    std::vector<std::string> serviceCalls = jnitest::takeCalls(services);
    EXPECT_TRUE(serviceCalls.size() == 1 &&
                serviceCalls[0].find("makeToast(\"after the recreation\")") != std::string::npos)
        << ::testing::PrintToString(serviceCalls);
    EXPECT_EQ(m_host.uncollectedOldObjects(), 0) << "the old reader or player is still held";
    EXPECT_EQ(jnitest::callStaticInt(services, "uncollected", "()I"), 1)
        << "the old device services are still held";
    // The game goes on in the new activity: paint, and the next pause saves it.
    paint(215);
    trip({"after the recreation", 1, 1, true, false}, true);
}

// Every engine line reaches the Android log, tag "Tintaro", at its level,
// from the game's thread and from threads of its own; a long line is cut
// into pieces the log keeps whole.
TEST_F(Lifecycle, TheEnginesLogReachesTheAndroidLog) {
    jclass log = jnitest::findClass("android/util/Log");
    ASSERT_NE(log, nullptr);
    launch("TheEnginesLogReachesTheAndroidLog");
    auto entries = [] { return HostDriver::javaLogEntries(); };
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    std::vector<std::string> launchLines = entries();
    EXPECT_TRUE(has(launchLines, "3/Tintaro: main: tin_android_app_init @GLThread"))
        << ::testing::PrintToString(launchLines);

    const std::string longLine(tin::kAndroidLogPieceBytes + 10, 'x');
    m_host.onGLThread([] { TIN_LOGW("scene", "a warning of the game's thread, \xC3\xA9t\xC3\xA9"); });
    std::thread worker([&longLine] {
        TIN_LOGE("loader", "an error of a thread of the game's own");
        TIN_LOGI("loader", "%s", longLine.c_str());
    });
    worker.join();
    std::vector<std::string> lines = entries();
    EXPECT_TRUE(has(lines, "5/Tintaro: scene: a warning of the game's thread, \xC3\xA9t\xC3\xA9 @GLThread"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(lines, "6/Tintaro: loader: an error of a thread of the game's own @NativeThread"));
    const std::string whole = "loader: " + longLine;
    EXPECT_TRUE(has(lines, "4/Tintaro: " + whole.substr(0, tin::kAndroidLogPieceBytes) + " @NativeThread"));
    EXPECT_TRUE(has(lines, "4/Tintaro: " + whole.substr(tin::kAndroidLogPieceBytes) + " @NativeThread"));
}

// What one engine line becomes in the Android log.
TEST(AndroidLogPieces, TagInFrontCutInPiecesNeverInsideACharacter) {
    const size_t n = tin::kAndroidLogPieceBytes;
    const std::string e = "\xC3\xA9";  // two bytes
    struct Case {
        const char* name;
        std::string tag, message;
        std::vector<std::string> pieces;
    } cases[] = {
        {"short", "scene", "hello", {"scene: hello"}},
        {"no tag", "", "hello", {"hello"}},
        {"empty", "", "", {""}},
        {"exactly one piece", "", std::string(n, 'a'), {std::string(n, 'a')}},
        {"one byte over", "", std::string(n + 1, 'a'), {std::string(n, 'a'), "a"}},
        {"a character across the cut",
         "",
         std::string(n - 1, 'a') + e + "b",
         {std::string(n - 1, 'a'), e + "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tin::androidLogPieces(c.tag, c.message), c.pieces) << c.name;
    }
    EXPECT_EQ(tin::androidLogPriority(tin::LogLevel::Debug), 3);
    EXPECT_EQ(tin::androidLogPriority(tin::LogLevel::Info), 4);
    EXPECT_EQ(tin::androidLogPriority(tin::LogLevel::Warn), 5);
    EXPECT_EQ(tin::androidLogPriority(tin::LogLevel::Error), 6);
}

}  // namespace
}  // namespace hosttest
#endif
