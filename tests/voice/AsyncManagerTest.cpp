// The asset preloader hands layouts' pictures, pictures and animation data to
// the engine's background loaders; they complete on the main loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Model/AsyncManager.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "voice/VoiceTestSupport.h"

namespace {

using tin::ArmatureDataManager;
using tin::TextureCache;

// Gives AsyncManager the names of layouts, pictures and animation files and checks which
// background loader receives them. Nothing completes until the main loop runs, so the tests read
// the pending counts right after the call, then let runUntilLoaded turn the loop and look at what
// arrived. The texture cache, the animation data and the Director are shared by the whole process,
// so state has to be cleared around each test.
class AsyncManagerTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tin::Director::getInstance()->reset();
        tin::Director::getInstance()->setSteppedMode(1.0f / 60.0f);
        m_folder = voicetest::makeTempFolder();
        ASSERT_FALSE(m_folder.empty());
        m_paths = std::make_unique<voicetest::SearchPaths>(std::vector<std::string>{m_folder});
        // Pictures left in the shared cache by other tests would pass for loaded ones and spoil
        // the texture count.
        TextureCache::getInstance()->purge();
    }
    void TearDown() override {
        // Drains the loaders first: a load finishing later could refill the purged cache or look
        // for a file already deleted. The base class goes last, because freeing textures needs its
        // GL context.
        EXPECT_TRUE(voicetest::runUntilLoaded());
        TextureCache::getInstance()->purge();
        m_paths.reset();
        std::filesystem::remove_all(m_folder);
        tin::Director::getInstance()->reset();
        GLTest::TearDown();
    }
    static bool cached(const std::string& path) {
        std::string key = TextureCache::fullPathFor(path);
        return !key.empty() && TextureCache::getInstance()->getTextureForKey(key) != nullptr;
    }
    // Animation data named `armature` in a file of the temporary folder.
    void writeAnimation(const std::string& file, const std::string& armature) {
        // The armature's name is independent of the file's name, which lets a test tell the two
        // apart.
        voicetest::writeText(m_folder + "/" + file, R"({"tintaroArmature": 1, "armatures": [{"name": ")" +
                                                        armature + R"(", "bones": [{"name": "root"}]}]})");
    }

    std::string m_folder;
    std::unique_ptr<voicetest::SearchPaths> m_paths;
};

TEST_F(AsyncManagerTest, LayoutPicturesArriveThroughTheMainLoop) {
    const std::vector<std::string> shown = {"voice/back.png",   "voice/box.png",   "voice/star.png",
                                            "voice/ok.png",     "voice/ok_on.png", "voice/ok_off.png",
                                            "voice/dots.v2.png"};
    AsyncManager::getInstance()->addResource("layout.json");
    EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), shown.size());
    for (const std::string& path : shown) EXPECT_FALSE(cached(path)) << path << " loaded at once";

    ASSERT_TRUE(voicetest::runUntilLoaded());
    for (const std::string& path : shown) EXPECT_TRUE(cached(path)) << path;
    EXPECT_FALSE(cached("voice/not_a_picture.png"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), shown.size());
    // A layout ends in .json as animation data may, yet it must not reach the animation loader.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getPendingCount(), 0u);

    // The working list was emptied: a second layout loads only its own.
    voicetest::writeText(m_folder + "/small.json",
                         R"({"widgetTree": {"classname": "ImageView",
                             "options": {"fileNameData": {"path": "voice/not_a_picture.png"}}}})");
    // Named in fileNameData, this picture does load, in spite of its name and unlike after the
    // first layout.
    AsyncManager::getInstance()->add("small.json");
    EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), 1u);
    ASSERT_TRUE(voicetest::runUntilLoaded());
    EXPECT_TRUE(cached("voice/not_a_picture.png"));
}

TEST_F(AsyncManagerTest, TheExtensionChoosesTheLoader) {
    enum Loader { None, Picture, Animation };
    struct Case {
        std::string path;
        Loader loader;
    };
    writeAnimation("Home.ExportJson", "Home");
    writeAnimation("TITLE.EXPORTJSON", "Title");
    // Ends in .json like a layout, but holds animation data, so it has to reach the other loader.
    writeAnimation("data.json", "Data");
    voicetest::writePicture(m_folder + "/pic.v2.PNG", 3, 3);
    voicetest::writePicture(m_folder + "/photo.JPG", 3, 3, true);
    voicetest::writePicture(m_folder + "/notes.txt", 3, 3);  // a picture, but not by its name
    // No dot and no image data inside: the name alone still queues it as a picture, and the load
    // that cannot succeed has to leave the queue too.
    voicetest::writeText(m_folder + "/png", "a file named like an extension");
    const Case cases[] = {
        {"Home.ExportJson", Animation}, {"TITLE.EXPORTJSON", Animation},
        {"data.json", Animation},       {"pic.v2.PNG", Picture},
        {"photo.JPG", Picture},         {"notes.txt", None},
        {"Home.ExportJson.bak", None},  {"png", Picture},
    };
    for (const Case& c : cases) {
        AsyncManager::getInstance()->addResource(c.path);
        EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), c.loader == Picture ? 1u : 0u)
            << c.path;
        EXPECT_EQ(ArmatureDataManager::getInstance()->getPendingCount(), c.loader == Animation ? 1u : 0u)
            << c.path;
        // Empties both queues before the next case, whose expected counts of 0 and 1 would
        // otherwise include this one.
        ASSERT_TRUE(voicetest::runUntilLoaded());
        if (c.loader == Animation) {
            EXPECT_TRUE(ArmatureDataManager::getInstance()->isFileRegistered(c.path)) << c.path;
        }
    }
    EXPECT_TRUE(cached("pic.v2.PNG"));
    EXPECT_TRUE(cached("photo.JPG"));
    EXPECT_FALSE(cached("notes.txt"));
    // Found by the name inside the file, not by the file name TITLE.
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("Title"), nullptr);
    // TearDown leaves the animation data alone, so the files registered here are removed by hand.
    for (const char* file : {"Home.ExportJson", "TITLE.EXPORTJSON", "data.json"}) {
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
    }
}

TEST_F(AsyncManagerTest, JsonThatDoesNotParseIsIgnoredWithItsReason) {
    voicetest::writeText(m_folder + "/broken.json", R"({"widgetTree": {"classname": "Panel", )");
    tin::test::LogCapture log;
    AsyncManager::getInstance()->addResource("broken.json");
    AsyncManager::getInstance()->addResource("missing.json");
    // Both files are turned down within the call itself: neither loader gets a request, and a
    // warning names the file.
    EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), 0u);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(log.contains("broken.json", tin::LogLevel::Warn)) << log.joined();
    EXPECT_TRUE(log.contains("missing.json", tin::LogLevel::Warn)) << log.joined();
}

}  // namespace
