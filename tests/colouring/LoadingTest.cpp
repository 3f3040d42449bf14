// The four loading steps run once the scene is running, behind the loading
// layer, which offers to start only when the segmentation has ended too.
#include <filesystem>

#include "ColouringFixture.h"
#include "DesktopToastView.h"
#include "engine/scene/Layer.h"

using namespace colouring;

namespace {

class LoadingTest : public ColouringTest {};

}  // namespace

TEST_F(LoadingTest, TheCoverOffersToStartOnlyOnceTheStepsAndTheSegmentationHaveBothEnded) {
    GameScene* scene = GameScene::create(1, 1);
    ASSERT_NE(scene, nullptr);
    // init queues the steps; nothing of them has run yet.
    EXPECT_EQ(scene->getColouringLayer(), nullptr);
    EXPECT_EQ(scene->getCurrentMode(), nullptr);
    tin::Director::getInstance()->runWithScene(scene);
    frames(1);
    ASSERT_NE(scene->getColouringLayer(), nullptr);
    EXPECT_EQ(scene->getChildByName(GameScene::kColouringLayerName), scene->getColouringLayer());
    EXPECT_NE(scene->getCurrentMode(), nullptr);
    if (scene->getLoadCount() == 1) {
        EXPECT_EQ(scene->getLoadingLayer()->getState(), LoadingLayer::State::Loading);
        EXPECT_FALSE(scene->getScribble()->isRegionMapLive());
    }
    ASSERT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0));
    EXPECT_TRUE(scene->getScribble()->isRegionMapLive());
    EXPECT_EQ(scene->getLoadingLayer()->getState(), LoadingLayer::State::Ready);
    frames(30);
    EXPECT_EQ(scene->getLoadCount(), 2);
}

// A pack the catalog does not know has no picture on the device: there is
// nothing to colour, and the scene is not made (the caller stays where it is).
TEST_F(LoadingTest, APictureThatIsNotOnTheDeviceIsNotOpened) {
    tin::test::LogCapture log;
    EXPECT_EQ(GameScene::create(99, 1), nullptr);
    EXPECT_TRUE(log.contains("Pack99/L01_picture.png is not on the device", tin::LogLevel::Error))
        << log.joined();
    EXPECT_FALSE(exists(historyPicture(99, 1)));
}

// A picture that is there but does not decode opens blank: it says why, its
// loading still ends and the scene's controls work.
TEST_F(LoadingTest, APictureThatDoesNotDecodeOpensBlankAndSaysWhy) {
    const std::string spoilt = m_writable + "/spoilt/";
    std::filesystem::create_directories(spoilt + "TintaroPacks/Pack2");
    ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(
        "not a picture", spoilt + PackManager::getInstance()->getPackPicturePath(2, 3, false)));
    std::vector<std::string> paths = tin::FileUtils::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), spoilt);
    tin::FileUtils::getInstance()->setSearchPaths(paths);
    tin::test::LogCapture log;
    GameScene* scene = GameScene::create(2, 3);
    ASSERT_NE(scene, nullptr);
    tin::Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0));
    EXPECT_TRUE(log.contains("L03_picture.png does not decode", tin::LogLevel::Error)) << log.joined();
}

TEST_F(LoadingTest, AToastShowsItsLineOverTheRunningSceneForAWhile) {
    GameScene* scene = open();
    tin::DesktopToastView::show("Save successfully!");
    tin::Node* toast = scene->getChildByName(tin::DesktopToastView::kNodeName);
    ASSERT_NE(toast, nullptr);
    ASSERT_EQ(toast->getChildrenCount(), 1u);
    auto* text = dynamic_cast<tin::ui::Text*>(toast->getChildren()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Save successfully!");
    wait(1.0f);
    EXPECT_GT(toast->getOpacity(), 200);
    wait(2.0f);
    EXPECT_EQ(scene->getChildByName(tin::DesktopToastView::kNodeName), nullptr);
}

// The picture is decoded and uploaded once: the line art shown over the
// canvas is the cached texture, the region map a texture of its own, and
// closing the page lets the cached picture go.
TEST_F(LoadingTest, ThePictureIsCachedOnceWhileItsPageIsOpenAndLetGoWhenItCloses) {
    GameScene* scene = open(1, 1, false);
    ASSERT_NE(scene, nullptr);
    const std::string full = tin::FileUtils::getInstance()->fullPathForFilename(scene->getPicturePath());
    tin::TextureCache* textures = tin::TextureCache::getInstance();
    tin::Texture2D* cached = textures->getTextureForKey(full);
    ASSERT_NE(cached, nullptr);
    auto* lineFrame = dynamic_cast<tin::Sprite*>(scene->getScribble()->getLineFrame());
    ASSERT_NE(lineFrame, nullptr);
    EXPECT_EQ(lineFrame->getTexture(), cached);
    ASSERT_NE(scene->getScribble()->getPattern(), nullptr);
    EXPECT_NE(scene->getScribble()->getPattern()->getLineArt()->getTexture(), cached);

    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    frames(3);
    EXPECT_EQ(textures->getTextureForKey(full), nullptr);
    EXPECT_EQ(textures->getTextureForKey(full.substr(full.find("TintaroPacks/"))), nullptr);
}
