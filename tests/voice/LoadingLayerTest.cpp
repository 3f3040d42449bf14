// The colouring scene's cover: its 2 s dot cycle (also on the screen), the
// switch to tap-to-start, and the tap that empties it and starts the
// character's introduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scene/LoadingLayer.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "voice/CharacterFixture.h"

namespace {

using tin::Vec2;

// The fixture layout puts its "loading" widget at (80, 100) of the window.
const Vec2 kLoadingAt(80, 100);
const Vec2 kDotsAt = kLoadingAt + Vec2(102, 0);
const Vec2 kTapToStartAt = kLoadingAt + Vec2(45, -30);

class LoadingLayerTest : public voicetest::CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        director()->setGLContext(context);
        director()->setDesignResolutionSize(256, 256, tin::ResolutionPolicy::ShowAll);
        layer = LoadingLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer, 2);
    }
    // Which dots show, point 5 to point 7, as "000" to "111".
    std::string dots() const {
        std::string flags;
        for (tin::Sprite* dot : layer->getDots()) flags += dot->isVisible() ? '1' : '0';
        return flags;
    }
    // The colour on the screen at the dots after the next frame.
    tin::test::Pixel screenAtDots() {
        director()->mainLoop();
        tin::RefPtr<tin::Image> shot = tin::captureScreen(*context);
        return tin::test::pixelAt(shot.get(), static_cast<int>(kDotsAt.x),
                                  shot->getHeight() - 1 - static_cast<int>(kDotsAt.y));
    }
    void tap(const Vec2& at) {
        director()->getTouchInput()->touchesBegan({{0, at}});
        director()->getTouchInput()->touchesEnded({{0, at}});
    }

    LoadingLayer* layer = nullptr;
};

TEST_F(LoadingLayerTest, BuildsTheCoverAroundTheLoadingWidget) {
    EXPECT_EQ(layer->getState(), LoadingLayer::State::Loading);
    ASSERT_NE(layer->getRoot(), nullptr);
    EXPECT_EQ(layer->getLoadingSprite()->getPosition(), kLoadingAt);
    EXPECT_EQ(layer->getPoint4()->getPosition(), kDotsAt);
    for (tin::Sprite* dot : layer->getDots()) EXPECT_EQ(dot->getPosition(), kDotsAt);
    EXPECT_TRUE(layer->getPoint4()->isVisible());
    EXPECT_EQ(dots(), "000");
    // Drawn in the order point 4, 5, 6, 7: the later dots lie on top.
    const auto& children = layer->getChildren();
    auto at = [&](tin::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_LT(at(layer->getPoint4()), at(layer->getDots()[0]));
    EXPECT_LT(at(layer->getDots()[0]), at(layer->getDots()[2]));
}

TEST_F(LoadingLayerTest, ADotMoreEveryHalfSecondAndNoneAtTwo) {
    // Frames of 1/8 s; each look is a frame after the half-second mark.
    const char* expected[] = {"100", "110", "111", "000"};
    director()->stepFrames(3);
    EXPECT_EQ(dots(), "000");
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            director()->stepFrames(4);
            EXPECT_EQ(dots(), expected[quarter])
                << "cycle " << cycle << " at " << 0.5 * (quarter + 1) << " s";
        }
    }
}

TEST_F(LoadingLayerTest, TheDotCycleReachesTheScreen) {
    // Points 4 to 7 are grey, red, green and blue, stacked at one spot.
    const tin::test::Pixel grey{90, 90, 90, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255};
    director()->stepFrames(2);
    EXPECT_EQ(screenAtDots(), grey);
    director()->stepFrames(3);
    EXPECT_EQ(screenAtDots(), red);
    director()->stepFrames(3);
    EXPECT_EQ(screenAtDots(), green);
    director()->stepFrames(3);
    EXPECT_EQ(screenAtDots(), blue);
    director()->stepFrames(3);
    EXPECT_EQ(screenAtDots(), grey);
}

TEST_F(LoadingLayerTest, TapsBeforeLoadingEndsDoNothing) {
    makeCharacter();
    layer->setArmature(character);
    director()->mainLoop();
    tap(Vec2(128, 128));
    tap(kTapToStartAt);
    director()->mainLoop();
    EXPECT_EQ(layer->getState(), LoadingLayer::State::Loading);
    EXPECT_EQ(TalkManager::getTalkManger()->getMode(), TalkManager::ModeRandom);
    EXPECT_GT(layer->getChildrenCount(), 0u);
}

TEST_F(LoadingLayerTest, WhenLoadingEndsThePromptPulsesAndTheDotsStop) {
    director()->stepFrames(9);  // two dots up
    layer->setVisibleFalse();
    EXPECT_EQ(layer->getState(), LoadingLayer::State::Ready);
    EXPECT_FALSE(layer->getPoint4()->isVisible());
    EXPECT_FALSE(layer->getLoadingSprite()->isVisible());
    tin::ui::ImageView* prompt = layer->getTapToStart();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getPosition(), kTapToStartAt);
    EXPECT_TRUE(prompt->isTouchEnabled());
    for (int i = 0; i < 20; ++i) {
        director()->stepFrames(1);
        EXPECT_EQ(dots(), "000");
    }
    // Scale 1 -> 1.1 over 0.5 s, back over the next 0.5 s, for ever.
    std::vector<float> scales;
    for (int i = 0; i < 16; ++i) {
        director()->stepFrames(1);
        scales.push_back(prompt->getScale());
    }
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.1f, 1e-4);
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 1.0f, 1e-4);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(scales[i], scales[i + 8], 1e-4) << i;

    layer->setVisibleFalse();  // said again: nothing new
    EXPECT_EQ(layer->getTapToStart(), prompt);
}

TEST_F(LoadingLayerTest, TheTapEmptiesTheLayerAndStartsTheIntroduction) {
    struct Case {
        const char* what;
        Vec2 at;
    };
    for (const Case& c : {Case{"the prompt", kTapToStartAt}, Case{"the cover", Vec2(230, 230)}}) {
        SCOPED_TRACE(c.what);
        TalkManager::getTalkManger()->clear();
        tin::Settings::getInstance()->deleteValueForKey(TalkManager::kViewIntroKey);
        stage->removeAllChildren();
        makeCharacter();
        layer->removeFromParent();
        layer = LoadingLayer::create();
        scene->addChild(layer, 2);
        layer->setArmature(character);
        director()->mainLoop();
        layer->setVisibleFalse();
        director()->mainLoop();

        tap(c.at);
        EXPECT_EQ(layer->getState(), LoadingLayer::State::Emptied);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(layer->getParent(), scene);
        TalkManager* talk = TalkManager::getTalkManger();
        EXPECT_EQ(talk->getMode(), TalkManager::ModeIntro);
        EXPECT_EQ(talk->getArmature(), character);
        EXPECT_EQ(visibleIndex(), 4);
        director()->stepFrames(2);  // the touched widget goes at the end of the frame
        tap(c.at);                  // nothing left to take it
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
}

}  // namespace
