// A headless screenshot of the character talking beside a fountain of
// particles, written to <build>/voice-shots/ for a person to look at, with
// checks that both are really on the screen and moving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"
#include "voice/VoiceTestSupport.h"

namespace {

using tin::test::Pixel;

const std::string kShots = std::string(TIN_BINARY_DIR) + "/voice-shots";

class CharacterShotTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        director()->reset();
        director()->setGLContext(context);
        director()->setDesignResolutionSize(256, 256, tin::ResolutionPolicy::ShowAll);
        director()->setSteppedMode(1.0f / 60.0f);
        paths = std::make_unique<voicetest::SearchPaths>(std::vector<std::string>{});
        scene = tin::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        paths.reset();
        GLTest::TearDown();
    }
    static tin::Director* director() { return tin::Director::getInstance(); }

    tin::RefPtr<tin::Image> frame() {
        director()->mainLoop();
        return tin::captureScreen(*context);
    }
    // Pixels of `shot` inside the box (x0, y0)-(x1, y1) (design units, y up)
    // for which `match` holds.
    template <typename F>
    static int count(const tin::Image* shot, int x0, int y0, int x1, int y1, F match) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += match(tin::test::pixelAt(shot, x, shot->getHeight() - 1 - y));
        return n;
    }

    std::unique_ptr<voicetest::SearchPaths> paths;
    tin::Scene* scene = nullptr;
};

bool isBackdrop(const Pixel& p) {
    return p.r == 40 && p.g == 60 && p.b == 90;
}
bool isTalkerBody(const Pixel& p) {  // the talking armature tints its body (200, 50, 200)
    return tin::test::near(p, Pixel{200, 50, 200, 255}, 3);
}
bool isSpark(const Pixel& p) {  // yellow to orange
    return p.r > 150 && p.g > 60 && p.b < 90 && !isBackdrop(p);
}

TEST_F(CharacterShotTest, TheCharacterTalksBesideAFountainOfSparks) {
    scene->addChild(tin::LayerColor::create(tin::Color4B(40, 60, 90, 255)));
    ASSERT_TRUE(tin::ArmatureDataManager::getInstance()->addArmatureFileInfo("Talk.ExportJson"));
    tin::Armature* talker = tin::Armature::create("Talk");
    ASSERT_NE(talker, nullptr);
    talker->setScale(2.0f);
    talker->setPosition(tin::Vec2(80, 110));
    scene->addChild(talker, 1);
    talker->getAnimation()->playWithIndex(0);

    tin::ParticleSystem* fountain = tin::ParticleSystem::create(voicetest::kFixtures + "/fountain.plist");
    ASSERT_NE(fountain, nullptr);
    fountain->setSeed(6);
    fountain->setPosition(tin::Vec2(185, 40));
    scene->addChild(fountain, 2);

    director()->stepFrames(44);
    tin::RefPtr<tin::Image> early = frame();
    director()->stepFrames(14);
    tin::RefPtr<tin::Image> shot = frame();  // 59 frames: just short of a second, mid-flight
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(shot->saveToFile(kShots + "/character.png"));

    // The talker stands on the left, the sparks rise on the right.
    EXPECT_GT(count(shot.get(), 0, 0, 150, 256, isTalkerBody), 1000);
    EXPECT_EQ(count(shot.get(), 150, 0, 256, 256, isTalkerBody), 0);
    EXPECT_EQ(count(shot.get(), 0, 0, 140, 256, isSpark), 0);
    EXPECT_GT(count(shot.get(), 150, 60, 256, 256, isSpark), 150);  // above the emitter: in flight
    EXPECT_GT(fountain->getParticleCount(), 20u);
    // Both move: a quarter of a second changes the picture on each side.
    int talkerChanged = 0, sparksChanged = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool changed = !(tin::test::pixelAt(shot.get(), x, y) == tin::test::pixelAt(early.get(), x, y));
            (x < 150 ? talkerChanged : sparksChanged) += changed;
        }
    EXPECT_GT(talkerChanged, 30);
    EXPECT_GT(sparksChanged, 100);
}

}  // namespace
