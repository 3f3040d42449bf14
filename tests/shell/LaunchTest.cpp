// The application object: first-launch flag, the launch (design area, search
// paths, projection, the content server asked, the first scene), and the
// trips to the background and back.
#include <gtest/gtest.h>

#include <memory>

#include "AppLauncher.h"
#include "AppManager.h"
#include "Model/TNUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "network/NetworkTestSupport.h"
#include "shell/ShellFixture.h"

namespace {

using Op = tin::AudioCall::Op;

class LaunchTest : public shelltest::ShellFixture {
protected:
    void TearDown() override {
        m_app.reset();
        ShellFixture::TearDown();
    }
    // The platform makes the application; the first scene is a plain one so
    // that these tests see only the launch itself.
    AppLauncher* makeApp() {
        m_app.reset(tin::createApplication());
        auto* launcher = dynamic_cast<AppLauncher*>(m_app.get());
        if (launcher) launcher->setFirstSceneMaker([this] { return m_firstScene = tin::Scene::create(); });
        return launcher;
    }
    std::unique_ptr<tin::Application> m_app;
    tin::Scene* m_firstScene = nullptr;
};

TEST_F(LaunchTest, OnlyTheFirstProcessOnADeviceIsAFirstLaunch) {
    EXPECT_TRUE(AppManager::getInstance()->isFirstLaunchApp());
    // Stored and flushed at once: a process that ends now still counts as the first.
    restart();
    EXPECT_FALSE(tin::Settings::getInstance()->getBoolForKey(AppManager::kFirstLaunchKey, true));
    EXPECT_FALSE(AppManager::getInstance()->isFirstLaunchApp());
    // The scenes' own change of the flag stays in the process.
    AppManager::getInstance()->setIsFirstLaunchApp(true);
    restart();
    EXPECT_FALSE(AppManager::getInstance()->isFirstLaunchApp());
}

TEST_F(LaunchTest, TheApplicationIsTheRunningOneAndThereIsOnlyOne) {
    AppLauncher* app = makeApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(tin::Application::getRunning(), app);
    std::unique_ptr<tin::Application> second(tin::createApplication());
    EXPECT_EQ(tin::Application::getRunning(), app);
    second.reset();
    EXPECT_EQ(tin::Application::getRunning(), app);
    m_app.reset();
    EXPECT_EQ(tin::Application::getRunning(), nullptr);
}

TEST_F(LaunchTest, LaunchFitsTheDesignAreaToTheScreenAndRunsTheFirstScene) {
    struct Case {
        float frameW, frameH, designW, designH, offsetX, offsetY;
    };
    const Case cases[] = {
        {1136, 640, 1136, 640, 88, 0},  // 16:9 phone
        {960, 720, 960, 720, 0, 40},    // 4:3
        {960, 640, 960, 640, 0, 0},     // 3:2
        {2048, 1536, 960, 720, 0, 40},  // a 4:3 tablet
        {1920, 1080, 1138, 640, 89, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        tin::Director* director = tin::Director::getInstance();
        director->reset();
        director->setGLContext(context);
        director->setFrameSize(tin::Size(c.frameW, c.frameH));
        director->setProjection(tin::Director::Projection::ThreeD);
        tin::FileUtils::getInstance()->setSearchPaths({"elsewhere"});
        ASSERT_NE(makeApp(), nullptr);
        ASSERT_TRUE(m_app->onLaunch());
        EXPECT_EQ(director->getWinSize(), tin::Size(c.designW, c.designH));
        EXPECT_EQ(namespaceQV::QVVisibleRect::getDesignOffset(), tin::Vec2(c.offsetX, c.offsetY));
        EXPECT_EQ(director->getProjection(), tin::Director::Projection::TwoD);
        EXPECT_EQ(tin::FileUtils::getInstance()->getSearchPaths(),
                  (std::vector<std::string>{"layouts/", "animation/", "sound/", "layouts/choose-1/",
                                            "config/", "fonts/"}));
        ASSERT_NE(m_firstScene, nullptr);
        EXPECT_EQ(director->getRunningScene(), m_firstScene);
        m_app.reset();
    }
}

TEST_F(LaunchTest, LaunchWithoutAFirstSceneFails) {
    auto* app = new AppLauncher();
    m_app.reset(app);
    app->setFirstSceneMaker([] { return nullptr; });
    EXPECT_FALSE(m_app->onLaunch());
    EXPECT_EQ(tin::Director::getInstance()->getRunningScene(), nullptr);
}

// The launch asks the configured content server for its catalog, and the
// answer arrives on the main loop while the first scene runs.
TEST_F(LaunchTest, LaunchAsksTheConfiguredContentServerForItsCatalog) {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    const std::string served = writable + "served";
    const std::string live = served + "/tintaro_coralwisp/live/";
    std::filesystem::create_directories(live + "packs_logo");
    const std::string catalog =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
        "<dict><key>PackId</key><integer>6</integer><key>PackName</key><string>Dinos</string>"
        "<key>Logo</key><string>dinos.png</string><key>ItemsCount</key><integer>6</integer></dict>"
        "</array></dict></plist>\n";
    ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(catalog, live + "ServerPacksInfo.plist"));
    tintest::ServerProcess server(tintest::httpServerArgs(served));
    ASSERT_GT(server.port(), 0);
    tin::setContentServerBaseUrl(server.url("/"));

    ASSERT_NE(makeApp(), nullptr);
    ASSERT_TRUE(m_app->onLaunch());
    const std::string stored = writable + "TintaroPacks/ServerPacksInfo.plist";
    EXPECT_TRUE(tintest::pumpMainQueueUntil([&] { return std::filesystem::exists(stored); }, 20));
    EXPECT_EQ(tin::FileUtils::getInstance()->getStringFromFile(stored), catalog);
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndPausesTheMusicForegroundResumesBoth) {
    ASSERT_NE(makeApp(), nullptr);
    ASSERT_TRUE(m_app->onLaunch());
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
    frames(2);
    const uint64_t before = tin::Director::getInstance()->getTotalFrames();
    const std::vector<std::string> filesBefore = writtenFiles();

    m_app->onEnterBackground();
    EXPECT_FALSE(tin::Director::getInstance()->isAnimating());
    EXPECT_TRUE(sound()->isMusicPaused());
    frames(5);
    EXPECT_EQ(tin::Director::getInstance()->getTotalFrames(), before);
    // A scene other than the colouring scene keeps nothing.
    EXPECT_EQ(writtenFiles(), filesBefore);

    m_app->onEnterForeground();
    EXPECT_TRUE(tin::Director::getInstance()->isAnimating());
    EXPECT_TRUE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
    frames(1);
    EXPECT_EQ(tin::Director::getInstance()->getTotalFrames(), before + 1);
}

TEST_F(LaunchTest, WithTheMusicOffTheForegroundLeavesItPaused) {
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
    AudioHelper::getInstance()->changeMusicVolume(0.0f);
    restart();  // the stored volume 0 is what the next launch starts with
    ASSERT_NE(makeApp(), nullptr);
    ASSERT_TRUE(m_app->onLaunch());
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
    m_app->onEnterBackground();
    sound()->clearCalls();
    m_app->onEnterForeground();
    EXPECT_TRUE(sound()->callsOf(Op::ResumeMusic).empty());
    EXPECT_FALSE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
}

}  // namespace

#ifdef TIN_TEST_ANDROID_HOOK
#include "AndroidAppInit.h"

namespace {

// The hook keeps the one application for the whole process; a repeated
// start (an activity made again) keeps the first.
TEST_F(LaunchTest, TheAndroidStartUpHookMakesTheOneAppLauncher) {
    ASSERT_EQ(tin::Application::getRunning(), nullptr);
    tin_android_app_init(nullptr, nullptr);
    auto* app = dynamic_cast<AppLauncher*>(tin::Application::getRunning());
    ASSERT_NE(app, nullptr);
    tin_android_app_init(nullptr, nullptr);
    EXPECT_EQ(tin::Application::getRunning(), app);
    delete app;  // the process goes on with other tests
}

}  // namespace
#endif
