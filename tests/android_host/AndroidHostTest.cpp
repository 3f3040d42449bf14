// The game run by its Java host on a real JVM, the way Android runs it: this
// thread is the UI thread (the activity's lifecycle, the touches handed to
// the view), and the view's GL thread (a stand-in for GLSurfaceView with a
// headless EGL context) runs the game. Each test is its own process (one
// launch per process, as on a device).
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AndroidGameHost.h"
#include "ApkFileSource.h"
#include "HostDriver.h"
#include "HostFixture.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "jni/JvmFixture.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

bool contains(const std::vector<std::string>& calls, const std::string& start) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind(start, 0) == 0; });
}

// The picture's part of the colouring scene (pixels from the top left):
// right of the character's column, above the pens, where nothing moves by
// itself.
constexpr int kPictureLeft = 364, kPictureBottom = 530;

// The pixels of the picture (offsets into an RGBA frame) that differ between two frames.
std::vector<size_t> changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    std::vector<size_t> out;
    if (a.size() != b.size()) return out;
    for (int y = 0; y < kPictureBottom; ++y) {
        for (int x = kPictureLeft; x < kWidth; ++x) {
            size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) {
                out.push_back(i);
            }
        }
    }
    return out;
}

class AndroidHost : public HostFixture {};

// Which paths are the APK's assets, and as which asset path.
TEST(ApkAssetPath, OnlyPathsBelowTheAssetRootWithoutClimbingOut) {
    struct Case {
        const char* path;
        bool asset;
        const char* assetPath;
    } cases[] = {
        {"/android_asset", true, ""},
        {"/android_asset/", true, ""},
        {"/android_asset/sounds/click.mp3", true, "sounds/click.mp3"},
        {"/android_asset/./ui//home.json", true, "ui/home.json"},
        {"/android_asset/ui/../../etc/passwd", false, ""},
        {"/android_assets/x.png", false, ""},
        {"/data/user/0/app/files/Pack1/L01.png", false, ""},
        {"sounds/click.mp3", false, ""},
    };
    for (const Case& c : cases) {
        std::string asset = "unchanged";
        EXPECT_EQ(tin::apkAssetPath(c.path, &asset), c.asset) << c.path;
        if (c.asset) {
            EXPECT_EQ(asset, c.assetPath) << c.path;
        }
    }
}

TEST_F(AndroidHost, RefusesARelativeWritableFolder) {
    jnitest::LogCapture log;
    EXPECT_FALSE(m_host.create("relative/folder"));
    std::vector<std::string> lines = log.take();
    EXPECT_TRUE(
        contains(lines, "android E: the writable folder must be an absolute path, not \"relative/folder\""));
    std::string absolute = freshFolder("RefusesARelativeWritableFolder");
    EXPECT_TRUE(m_host.create(absolute));
    EXPECT_EQ(tin::FileUtils::getInstance()->getWritablePath(), absolute + "/");
}

// Shelf, book, picture, strokes; the pause writes the progress before it
// returns; the context is dropped and made again; the painting is back on
// the screen after the resume.
TEST_F(AndroidHost, PaintingSurvivesPauseAndALostContext) {
    launch("PaintingSurvivesPauseAndALostContext");
    // Every shipped file came through the host's asset reader; the player
    // is given asset paths.
    EXPECT_EQ(m_host.onGLThread([] { return tin::FileUtils::getInstance()->getResourceRoot(); }),
              std::string(tin::kApkAssetRoot) + "/");
    std::vector<std::string> calls = m_host.soundCalls();
    auto music = std::find_if(calls.begin(), calls.end(),
                              [](const std::string& c) { return c.rfind("playMusic(", 0) == 0; });
    ASSERT_NE(music, calls.end());
    EXPECT_EQ(music->find("playMusic(/"), std::string::npos) << *music;
    openPicture();
    if (HasFatalFailure()) return;

    int w = 0, h = 0;
    std::vector<unsigned char> blank = m_host.pixels(&w, &h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    m_host.drag({660, 200}, {800, 200}, 0.5f);  // strokes with two fingers' worth of moves
    m_host.down(1, {660, 230});
    m_host.move({{1, {730, 200}}});
    m_host.frames(1);
    m_host.move({{1, {800, 170}}});
    m_host.frames(1);
    m_host.up(1, {800, 170});
    m_host.seconds(0.5f);
    std::vector<unsigned char> painted = m_host.pixels(&w, &h);
    // The strokes: what turned the pen's red (the first pen) in the picture.
    std::vector<size_t> strokes;
    for (size_t i : changed(blank, painted)) {
        if (painted[i] > 200 && painted[i + 1] < 90 && painted[i + 2] < 90) strokes.push_back(i);
    }
    ASSERT_GT(strokes.size(), 500u) << "the strokes left no paint";

    std::string progress = m_writable + "/TintaroPacks/Pack3/L01_history_picture.png";
    EXPECT_FALSE(fs::exists(progress));
    m_host.pause();
    EXPECT_TRUE(fs::exists(progress)) << "the pause returned before the progress was written";
    EXPECT_TRUE(contains(m_host.soundCalls(), "pauseMusic()"));

    m_host.loseSurface();
    ASSERT_TRUE(m_host.surface(kWidth, kHeight));
    m_host.resume();
    m_host.frames(2);
    std::vector<unsigned char> restored = m_host.pixels(&w, &h);
    // Nearly all: a few may be covered by what moves over the picture meanwhile.
    size_t kept = 0;
    for (size_t i : strokes) kept += std::equal(&painted[i], &painted[i] + 3, &restored[i]) ? 1 : 0;
    EXPECT_GE(kept, strokes.size() * 98 / 100) << "of " << strokes.size() << " painted pixels " << kept
                                               << " are back after the context was made again";
    EXPECT_TRUE(contains(m_host.soundCalls(), "resumeMusic()"));

    // The restored canvas still takes paint.
    m_host.drag({660, 260}, {800, 260}, 0.3f);
    EXPECT_GT(changed(restored, m_host.pixels(&w, &h)).size(), 100u);
}

// The engine's sound reaches the Java player with the engine's ids, the
// asset path, and pitch, pan, gain and volumes as the engine clamped them.
TEST_F(AndroidHost, SoundReachesThePlayerWithTheEnginesIdsAndVolumes) {
    launch("SoundReachesThePlayerWithTheEnginesIdsAndVolumes");
    m_host.soundCalls();
    unsigned id = m_host.onGLThread([] {
        tin::SoundEngine* sound = tin::SoundEngine::getInstance();
        EXPECT_EQ(sound->getBackend()->kind(), tin::AudioBackendKind::Android);
        unsigned played = sound->playEffect("sound/random/sound_artist.mp3", true, 8.0f, -0.5f, 0.25f);
        EXPECT_TRUE(sound->isEffectPlaying(played));
        sound->setEffectsVolume(1.5f);
        sound->setBackgroundMusicVolume(0.5f);
        sound->stopEffect(played);
        EXPECT_FALSE(sound->isEffectPlaying(played));
        EXPECT_EQ(sound->playEffect("sound/no-such-effect.mp3"), 0u);
        return played;
    });
    ASSERT_NE(id, 0u);
    std::vector<std::string> calls = m_host.soundCalls();
    const std::string played =
        "playEffect(" + std::to_string(id) + ", sound/random/sound_artist.mp3, true, 4.0, -0.5, 0.25)";
    EXPECT_TRUE(contains(calls, played)) << ::testing::PrintToString(calls);
    EXPECT_TRUE(contains(calls, "setEffectsVolume(1.0)")) << ::testing::PrintToString(calls);
    EXPECT_TRUE(contains(calls, "setMusicVolume(0.5)")) << ::testing::PrintToString(calls);
    EXPECT_TRUE(contains(calls, "stopEffect(" + std::to_string(id) + ")")) << ::testing::PrintToString(calls);
    EXPECT_FALSE(contains(calls, "playEffect(0,"));
}

// At home the back key opens the exit dialog; its yes ends the game, which
// the frame loop reports once (the activity then finishes).
TEST_F(AndroidHost, BackAtHomeOpensTheExitDialog) {
    launch("BackAtHomeOpensTheExitDialog");
    EXPECT_FALSE(sceneHas("exitLayer"));
    m_host.back();
    m_host.seconds(0.5f);
    EXPECT_TRUE(sceneHas("exitLayer"));
    EXPECT_EQ(m_host.endedCalls(), 0);
    m_host.tap({663, 240});  // yes
    m_host.seconds(0.5f);
    EXPECT_EQ(m_host.endedCalls(), 1);
}

// The surface changes size while the game runs (the navigation bar hides,
// the phone turns, a foldable opens): the running scene is laid out for it
// as a launch on that screen would lay it out; upright, the game keeps the
// landscape layout of the screen turned and is letterboxed.
TEST_F(AndroidHost, ASurfaceThatChangesSizeRefitsTheRunningScene) {
    launch("ASurfaceThatChangesSizeRefitsTheRunningScene");
    struct Case {
        int width, height;
        tin::Size window;  // design units
        bool letterboxed;
    };
    const Case cases[] = {{1024, 768, {960, 720}, false},
                          {2400, 1080, {1422, 640}, false},
                          {1080, 2400, {1422, 640}, true},
                          {kWidth, kHeight, {1136, 640}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        m_host.resize(c.width, c.height);
        m_host.frames(2);
        m_host.onGLThread([&c] {
            tin::Director* director = tin::Director::getInstance();
            EXPECT_EQ(director->getFrameSize(), tin::Size(c.width, c.height));
            EXPECT_EQ(director->getWinSize(), c.window);
            tin::Scene* scene = director->getRunningScene();
            ASSERT_TRUE(scene);
            EXPECT_EQ(scene->getContentSize(), c.window) << "the running scene was not refitted";
            const tin::Rect viewport = director->getViewport();
            EXPECT_NEAR(viewport.size.width, c.width, 1.0f);
            if (c.letterboxed) {
                EXPECT_LT(viewport.size.height, c.height / 2.0f);
                EXPECT_NE(director->getOverlayNode(), nullptr);
            } else {
                EXPECT_NEAR(viewport.size.height, c.height, 1.0f);
                EXPECT_EQ(director->getOverlayNode(), nullptr);
            }
        });
    }
}

// A cancelled gesture lifts every finger; a move of two pointers moves both.
TEST_F(AndroidHost, CancelLiftsEveryPointer) {
    launch("CancelLiftsEveryPointer");
    auto fingersDown = [this] {
        return m_host.onGLThread(
            [] { return tin::Director::getInstance()->getTouchInput()->getActiveCount(); });
    };
    m_host.down(0, {300, 300});
    m_host.down(1, {400, 300});
    m_host.move({{0, {310, 300}}, {1, {410, 300}}});
    EXPECT_EQ(fingersDown(), 2u);
    m_host.cancel({{0, {310, 300}}, {1, {410, 300}}});
    EXPECT_EQ(fingersDown(), 0u);
}

}  // namespace
}  // namespace hosttest
#endif
