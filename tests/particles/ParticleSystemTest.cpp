// Particle systems: reading the property list, the life of particles and of
// the system, and what reaches the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "support/GLTestContext.h"

namespace tin::test {
namespace {

const std::string kData = std::string(TIN_TEST_DATA_DIR) + "/particles/";

// A system of one kind of particle with no randomness.
ParticleConfig plainConfig() {
    ParticleConfig c;
    // Far above the ten or so alive at 10 a second with a life of 1 s; a test that is about the
    // limit sets its own.
    c.maxParticles = 1000;
    c.emissionRate = 10;
    c.life = 1;
    c.startSize = 10;
    c.positionType = ParticleConfig::PositionType::Relative;
    return c;
}

// Holds the systems under a root that has been entered, without a drawing context. Time moves on
// just where a test calls update, so ages and counts can be worked out exactly.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Node::create();
        root->onEnter();
    }
    void TearDown() override {
        // Children go while the root is still entered; the pool is cleared last to let go of what
        // create() left in it, so that nothing lasts into the next test.
        root->removeAllChildren();
        root->onExit();
        root.reset();
        AutoreleasePool::getInstance()->clear();
    }
    ParticleSystem* add(ParticleSystem* system) {
        root->addChild(system);
        return system;
    }
    RefPtr<Node> root;
};

TEST_F(ParticleTest, FileKeysAreRead) {
    ParticleSystem* system = ParticleSystem::create(kData + "sparkle.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.texture, "dot8.png");
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 60);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.angleVariance, 30);
    EXPECT_FLOAT_EQ(c.gravity.y, -50);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.positionVariance.x, 10);
    EXPECT_TRUE(c.blendAdditive);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Relative);
}

TEST_F(ParticleTest, BadFilesGiveNoSystemAndBadValuesTheirDefaults) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be taken off before the test
    // ends. The checks up to that point do not abort the test, so the reset is reached.
    setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    EXPECT_EQ(ParticleSystem::create(kData + "broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create(kData + "missing.plist"), nullptr);
    setLogSink(nullptr);
    auto logged = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("broken.plist rejected"));
    EXPECT_TRUE(logged("missing.plist not found"));

    ValueMap dict;
    dict["maxParticles"] = Value(-4);
    dict["life"] = Value("soon");
    dict["startColor"] = Value("red");
    dict["speed"] = Value("35.5");
    dict["positionType"] = Value("sideways");
    ValueMap colour;
    colour["r"] = Value(2.0);
    colour["g"] = Value(0.5);
    dict["endColor"] = Value(colour);
    std::vector<std::string> warnings;
    ParticleConfig c = parseParticleConfig(dict, &warnings);
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_FLOAT_EQ(c.life, 1);
    EXPECT_EQ(c.startColor, Color4F(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(c.speed, 35.5f);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);
    EXPECT_FLOAT_EQ(c.endColor.r, 1);
    EXPECT_FLOAT_EQ(c.endColor.g, 0.5f);
    // One each for the negative maximum, "soon", "red", "sideways" and the red of 2.0, which is
    // cut to 1. The speed given as the text "35.5" is read as a number and adds no warning.
    EXPECT_EQ(warnings.size(), 5u);
}

TEST_F(ParticleTest, EmitsForItsDurationThenDiesAndRemovesItself) {
    ParticleConfig c = plainConfig();
    c.duration = 0.5f;
    ParticleSystem* system = add(ParticleSystem::createWithConfig(c));
    system->setAutoRemoveOnFinish(true);
    // Each step of 0.1 s at 10 a second yields one particle, and the fifth step uses up the
    // duration of 0.5 s.
    for (int i = 0; i < 5; ++i) system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 5u);  // 10 a second for half a second
    EXPECT_FALSE(system->isActive());
    // At 1.15 s the first is 1.05 s old and gone, the second 0.95 s and alive. Staying off an
    // exact age of 1 keeps float rounding from deciding the count.
    system->update(0.65f);  // the first one, born after 0.1 s, is past its 1 s life
    EXPECT_EQ(system->getParticleCount(), 4u);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    system->update(1.0f);
    // The last particle is dead, so the system has left the root. From here the test asks the root
    // and no longer uses the system pointer.
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, StopLetsTheLiveParticlesFadeAndResetStartsAfresh) {
    ParticleSystem* system = add(ParticleSystem::createWithConfig(plainConfig()));
    // 0.35 s at 10 a second is 3.5 particles, and just whole ones are born.
    system->update(0.35f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    system->stopSystem();
    system->update(0.5f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    for (const auto& p : system->getParticles()) {
        EXPECT_LT(p.color.a, 1.0f);  // fading toward the end colour's alpha 0
        EXPECT_GT(p.color.a, 0.0f);
    }
    // 1.1 s after their birth all three are past their life of 1 s, and a stopped system adds
    // none.
    system->update(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(root->getChildrenCount(), 1u);  // no auto-remove asked for
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->update(0.2f);
    EXPECT_EQ(system->getParticleCount(), 2u);
}

TEST_F(ParticleTest, NeverMoreThanTheMaximum) {
    ParticleConfig c = plainConfig();
    c.maxParticles = 7;
    c.emissionRate = 1000;
    ParticleSystem* system = add(ParticleSystem::createWithConfig(c));
    // Each step asks for 100 particles against a limit of 7. The first seven are 0.9 s old at the
    // end, so none has died to make room.
    for (int i = 0; i < 10; ++i) system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 7u);
}

TEST_F(ParticleTest, ParticlesFlyWithSpeedAndGravityAndChangeOverTheirLife) {
    ParticleConfig c = plainConfig();
    c.emissionRate = 1;
    // With room for a single particle, index 0 stays the same one throughout the test.
    c.maxParticles = 1;
    c.life = 2;
    c.speed = 100;
    c.angle = 0;
    c.gravity = Vec2(0, -40);
    c.startSize = 20;
    c.endSize = 0;
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = Color4F(0, 0, 1, 0);
    ParticleSystem* system = add(ParticleSystem::createWithConfig(c));
    system->update(1.0f);  // born at the end of this frame
    ASSERT_EQ(system->getParticleCount(), 1u);
    // One second in small steps, half of the 2 s life, so size and colours must stand midway
    // between start and end.
    for (int i = 0; i < 100; ++i) system->update(0.01f);
    const auto& p = system->getParticles()[0];
    EXPECT_NEAR(p.position.x, 100.0f, 0.01f);
    // Gravity is summed step by step: 100 steps of 0.01 s can give -19.8 or -20.2 instead of -20,
    // depending on whether speed or position moves first, hence the wider tolerance.
    EXPECT_NEAR(p.position.y, -20.0f, 0.5f);  // g t^2 / 2
    EXPECT_NEAR(p.size, 10.0f, 0.01f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
    ParticleConfig c = plainConfig();
    c.maxParticles = 1;
    c.emissionRate = 1;
    ParticleSystem* relative = add(ParticleSystem::createWithConfig(c));
    c.positionType = ParticleConfig::PositionType::Free;
    ParticleSystem* free = add(ParticleSystem::createWithConfig(c));
    // Moves the parent so that world and parent space differ: an emitter at (100, 0) is at (105,
    // 5) in the world.
    root->setPosition(Vec2(5, 5));
    for (ParticleSystem* s : {relative, free}) {
        s->setPosition(Vec2(100, 0));
        s->update(1.0f);
        // The emitter moves after the birth. The relative particle keeps its offset (0, 0) and so
        // travels along; the free one stays at (105, 5) instead of showing up at (305, 5).
        s->setPosition(Vec2(300, 0));
        s->update(0.1f);
    }
    EXPECT_EQ(relative->getParticles()[0].position, Vec2(0, 0));  // in the emitter's space
    EXPECT_EQ(free->getParticles()[0].position, Vec2(105, 5));    // in the world
}

class ParticleDrawTest : public GLTest {};

// The system drawn alone into a 64 x 64 target.
RefPtr<Image> drawn(ParticleSystem* system, const Color4F& background) {
    return tin::test::drawAlone(system, 64, 64, background);
}

TEST_F(ParticleDrawTest, ParticlesReachThePixelsWithTheirColourAndBlend) {
    ParticleConfig c = plainConfig();
    c.texture = kData + "dot8.png";
    c.maxParticles = 1;
    c.emissionRate = 1;
    c.life = 10;
    c.startSize = 16;
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = c.startColor;
    // No parent owns this system, so the test holds the reference itself.
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(c));
    system->setPosition(Vec2(32, 32));
    system->update(1.0f);
    ASSERT_EQ(system->getParticleCount(), 1u);

    RefPtr<Image> image = drawn(system.get(), Color4F(0, 0, 1, 1));
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(pixelAt(image.get(), 32, 32), Pixel{255, 0, 0, 255}, 2)) << pixelAt(image.get(), 32, 32);
    // Size 16 around 32 covers 24 to 40, so a pixel at 20 must still be exactly the background.
    EXPECT_EQ(pixelAt(image.get(), 32, 20), (Pixel{0, 0, 255, 255}));  // outside the 16-unit square
    EXPECT_EQ(pixelAt(image.get(), 20, 32), (Pixel{0, 0, 255, 255}));

    // Additive: red light on blue gives magenta.
    system->setBlendAdditive(true);
    // No update comes between the two drawings, so the blending alone makes the difference: the
    // opaque red covered the blue before, now it is added to it.
    image = drawn(system.get(), Color4F(0, 0, 1, 1));
    EXPECT_TRUE(near(pixelAt(image.get(), 32, 32), Pixel{255, 0, 255, 255}, 2))
        << pixelAt(image.get(), 32, 32);
}

TEST_F(ParticleDrawTest, WithoutATextureTheBuiltInDotIsSoftEdged) {
    ParticleConfig c = plainConfig();
    c.maxParticles = 1;
    c.emissionRate = 1;
    c.life = 10;
    c.startSize = 32;
    // Equal end and start colours keep the fade over life out of the measurement, so the softness
    // seen is the dot's own.
    c.endColor = c.startColor;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(c));
    system->setPosition(Vec2(32, 32));
    system->update(1.0f);
    RefPtr<Image> image = drawn(system.get(), Color4F(0, 0, 0, 1));
    // On a black ground the red channel shows the dot's strength directly. Size 32 gives a half
    // width of 16: 13 from the centre is still inside and weaker, 20 is outside and must be black.
    const Pixel centre = pixelAt(image.get(), 32, 32);
    const Pixel rim = pixelAt(image.get(), 32 + 13, 32);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(rim.r, 0);
    EXPECT_LT(rim.r, centre.r);
    EXPECT_EQ(pixelAt(image.get(), 32 + 20, 32).r, 0);
}

}  // namespace
}  // namespace tin::test
