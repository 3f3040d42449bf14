// The four loading steps run once the scene is running, behind the loading
// layer, which offers to start only when the segmentation has ended too.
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

TEST_F(LoadingTest, APictureMissingFromTheCatalogStillOpensAndEndsLoading) {
    tin::test::LogCapture log;
    GameScene* scene = GameScene::create(99, 1);
    tin::Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0));
    EXPECT_TRUE(log.contains("pack 99 is not in the catalog")) << log.joined();
    tap(tin::Vec2(700, 300));
    EXPECT_FALSE(exists(historyPicture(99, 1)));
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
