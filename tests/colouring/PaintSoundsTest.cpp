// Painting sounds: a soft swish as each stroke begins (not with its moves,
// and not a rattle of them for a fast scribble), a drop for each fill, none
// with the settings' sound switch off; heard through SDL's disk driver too.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ColouringFixture.h"
#include "Widget/ArmatureManager.h"
#include "Widget/PaintSounds.h"
#include "Widget/TalkManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

using namespace colouring;

namespace {

constexpr int kFillPen = 11;

class PaintSoundsTest : public ColouringTest {
protected:
    // Opens the cat with the character held still and its talk stopped, so
    // that only painting makes sound.
    GameScene* openQuiet() {
        GameScene* scene = open();
        for (tin::Armature* a : scene->getCharacterManager()->getArmatures()) a->getAnimation()->pause();
        TalkManager::getTalkManger()->stopTiming();
        effectsPlayed();
        return scene;
    }
    static void chooseFillPen(GameScene* scene) {
        choosePen(scene, kFillPen);
        ASSERT_EQ(BrushManager::getInstance()->getBrush().name, "fillbucket");
    }
    static int count(const std::vector<std::string>& effects, const char* path) {
        return static_cast<int>(std::count(effects.begin(), effects.end(), path));
    }
    // A stroke of `moves` moves, one a frame, from `from` by `by`.
    static void stroke(const tin::Vec2& from, const tin::Vec2& by, int moves) {
        drag(from, from + by, moves);
    }
};

TEST_F(PaintSoundsTest, EachStrokeSoundsAsItBeginsAndAFastScribbleDoesNotRattle) {
    GameScene* scene = openQuiet();
    const tin::Vec2 at = body(scene);
    struct Case {
        const char* name;
        int strokes, moves;  // strokes one after another, moves in each
        float pause;         // seconds after each stroke
        int sounds;
    } cases[] = {
        {"a long stroke", 1, 40, 0.5f, 1},
        {"a dot", 1, 0, 0.5f, 1},
        {"strokes with a breath between", 3, 6, 0.4f, 3},
        // Eight strokes of 4 frames in 0.6 s: a sound at 0, 0.33 s (the
        // first stroke begun 0.3 s or more after it).
        {"a fast scribble", 8, 2, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wait(0.5f);
        effectsPlayed();
        for (int i = 0; i < c.strokes; ++i) {
            stroke(at + tin::Vec2(static_cast<float>(i % 3) * 8, 0), tin::Vec2(30, 10), c.moves);
            if (c.pause > 0) wait(c.pause);
        }
        const std::vector<std::string> heard = effectsPlayed();
        EXPECT_EQ(count(heard, PaintSounds::kStroke), c.sounds);
        EXPECT_EQ(count(heard, PaintSounds::kFill), 0);
    }
}

TEST_F(PaintSoundsTest, AFillSoundsOnceAndTheSoundSwitchSilencesEveryPaintingSound) {
    GameScene* scene = openQuiet();
    chooseFillPen(scene);
    effectsPlayed();
    tap(belly(scene));
    wait(0.5f);
    std::vector<std::string> heard = effectsPlayed();
    EXPECT_EQ(count(heard, PaintSounds::kFill), 1);
    EXPECT_EQ(count(heard, PaintSounds::kStroke), 0);
    tap(head(scene));  // each fill its own
    wait(0.5f);
    EXPECT_EQ(count(effectsPlayed(), PaintSounds::kFill), 1);

    AudioHelper::getInstance()->switchSound(false);
    tap(outside(scene));
    wait(0.5f);
    choosePen(scene, 1);
    effectsPlayed();
    stroke(body(scene), tin::Vec2(40, 0), 10);
    wait(0.5f);
    EXPECT_TRUE(effectsPlayed().empty()) << "the sound switch is off";
    EXPECT_FALSE(canvasBytes(scene).empty());
}

// Raw 16-bit samples of the disk driver's file, left channel.
std::vector<int16_t> leftOf(const std::string& path) {
    const std::string bytes = tin::test::readFile(path);
    std::vector<int16_t> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + i * 4, 2);
    return left;
}

int peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) p = std::max(p, std::abs(int(samples[i])));
    return p;
}

// Through the desktop's SDL back end into the disk driver's file: a stroke
// and a fill are heard, softly; with the sound switch off, after them, the
// same make no sound at all.
TEST_F(PaintSoundsTest, AStrokeAndAFillAreHeardThroughTheSoundDeviceUnlessTheSwitchIsOff) {
    GameScene* scene = openQuiet();
    const std::string file = m_writable + "/device.raw";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string oldDriver = driver ? driver : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    tin::SoundEngine::getInstance()->useBackend(tin::AudioBackendKind::Sdl);
    AudioHelper::destroyInstance();  // the stored volumes go to the new device
    const auto framesOut = [&] { return static_cast<size_t>(tin::test::fileSize(file) / 4); };
    const auto waitOutput = [&](size_t frames) {
        ASSERT_TRUE(runUntil([&] { return framesOut() >= frames; }, 20.0)) << "the device writes nothing";
    };

    stroke(body(scene), tin::Vec2(40, 0), 10);
    waitOutput(framesOut() + 44100 / 2);
    AudioHelper::getInstance()->switchSound(false);  // the pen's click is not heard
    chooseFillPen(scene);
    AudioHelper::getInstance()->switchSound(true);
    const size_t filled = framesOut();
    tap(belly(scene));
    waitOutput(framesOut() + 44100 / 2);
    AudioHelper::getInstance()->switchSound(false);
    const size_t muted = framesOut();
    tap(head(scene));
    choosePen(scene, 1);
    stroke(body(scene) + tin::Vec2(0, 20), tin::Vec2(40, 0), 10);
    waitOutput(framesOut() + 44100 / 2);
    tin::SoundEngine::getInstance()->useBackend(tin::AudioBackendKind::Silent);  // closes the device
    ::setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);

    const std::vector<int16_t> left = leftOf(file);
    const int strokePeak = peak(left, 0, filled), fillPeak = peak(left, filled, muted);
    std::printf("peaks: stroke %d, fill %d (of 32767)\n", strokePeak, fillPeak);
    for (int p : {strokePeak, fillPeak}) {
        EXPECT_GT(p, 300) << "not heard";
        EXPECT_LT(p, 6000) << "not soft: a voice line peaks near 26000";
    }
    // The device runs a few buffers ahead of the file.
    EXPECT_EQ(peak(left, muted + 44100 / 10, left.size()), 0) << "heard with the sound switch off";
}

}  // namespace
