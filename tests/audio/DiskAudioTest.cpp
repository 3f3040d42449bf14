// The desktop back end against SDL's disk audio driver: what the mixer
// plays ends up as raw samples in a file, so a test can hear it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Widget/AudioHelper.h"
#include "audio/DiskAudioFixture.h"
#include "audio/SoundFiles.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "support/MemoryFileSource.h"
#include "support/TempFolder.h"

using namespace audiotest;
using tin::SoundEngine;

namespace {

// Plays the 0.3 s tone once and measures the recording for level, pitch and length. The wait of
// 0.6 s puts the whole tone on disk before closeAndRead ends the engine, and audiblePart cuts the
// silence around it, without which the length check would measure the wait instead.
TEST_F(DiskAudioTest, EffectFromWavFileIsHeard) {
    unsigned id = m_engine->playEffect(m_tone);
    EXPECT_NE(id, 0u);
    // The back end has to be looked at here, while the engine lives: closeAndRead destroys it and
    // sets m_engine to null.
    auto* backend = dynamic_cast<tin::SdlAudioBackend*>(m_engine->getBackend());
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->isDeviceOpen());
    waitForOutput(0.6);
    std::vector<int16_t> out = closeAndRead();
    ASSERT_GT(out.size(), 0u);
    std::vector<int16_t> left = audiblePart(channelOf(out, 0), 500);
    EXPECT_NEAR(peakOf(left), kFullTone, kFullTone / 10);
    EXPECT_NEAR(zeroCrossingFrequency(left, kRate), 440.0, 15.0);
    EXPECT_NEAR(left.size() / double(kRate), 0.3, 0.03);
}

// The same tone is served from memory under a path that is not on disk, so sound can only come
// through the source. The engine is given the bare name and has to find it under the installed
// prefix.
TEST_F(DiskAudioTest, SoundsAreReadThroughTheInstalledFileSource) {
    auto source = std::make_shared<tin::test::MemoryFileSource>();
    std::ifstream wav(m_tone, std::ios::binary);
    source->add("/memory-sounds/tone.wav", std::string(std::istreambuf_iterator<char>(wav), {}));
    tin::test::ScopedFileSource installed(source, "/memory-sounds/");
    ASSERT_NE(m_engine->playEffect("tone.wav"), 0u);
    m_engine->playBackgroundMusic("tone.wav");
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    // Two reads of the full path, one for the effect and one for the music: neither takes the
    // other's data.
    EXPECT_EQ(source->reads(), std::vector<std::string>(2, "/memory-sounds/tone.wav"));
    waitForOutput(0.6);
    std::vector<int16_t> left = audiblePart(channelOf(closeAndRead(), 0), 500);
    // Effect and track both sound the tone at once: twice its level, clipped at most.
    EXPECT_GT(peakOf(left), kFullTone * 3 / 2);
    EXPECT_NEAR(zeroCrossingFrequency(left, kRate), 440.0, 15.0);
}

struct EffectCase {
    const char* name;
    float effectsVolume, pitch, pan, gain;
    double leftLevel, rightLevel;  // expected peak, in parts of the recorded tone
    // A frequency of 0 marks a case where nothing sounds, so pitch and length are not measured.
    // Otherwise both follow from the pitch factor: at 2.0 the 440 Hz, 0.3 s tone becomes 880 Hz
    // and 0.15 s.
    double frequency, seconds;
};

class EffectShapeTest : public DiskAudioTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectShapeTest, OutputFollowsPitchPanAndGain) {
    const EffectCase& c = GetParam();
    // Set before the effect starts, so the whole recording is made at this volume.
    m_engine->setEffectsVolume(c.effectsVolume);
    ASSERT_NE(m_engine->playEffect(m_tone, false, c.pitch, c.pan, c.gain), 0u);
    // Longer than the slowest case, octaveDown, which stretches the tone to 0.6 s.
    waitForOutput(0.8);
    std::vector<int16_t> out = closeAndRead();
    const int levels[2] = {peakOf(channelOf(out, 0)), peakOf(channelOf(out, 1))};
    const double expected[2] = {c.leftLevel, c.rightLevel};
    for (int side = 0; side < 2; ++side) {
        // The tolerance is 1638 + 50 = 1688 for every case, so a side expected to be silent may
        // still peak that high, while halfGain has to come within it of about 8191.
        EXPECT_NEAR(levels[side], expected[side] * kFullTone, kFullTone / 10 + 50) << "channel " << side;
    }
    if (c.frequency > 0) {
        // Measures a side that should sound: the right one for rightOnly, whose left level is 0,
        // and the left one for the others.
        std::vector<int16_t> heard = audiblePart(channelOf(out, c.leftLevel > 0 ? 0 : 1), 300);
        EXPECT_NEAR(zeroCrossingFrequency(heard, kRate), c.frequency, c.frequency * 0.04);
        EXPECT_NEAR(heard.size() / double(kRate), c.seconds, 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectShapeTest,
                         ::testing::Values(EffectCase{"octaveUp", 1, 2.0f, 0, 1, 1, 1, 880, 0.15},
                                           EffectCase{"octaveDown", 1, 0.5f, 0, 1, 1, 1, 220, 0.6},
                                           EffectCase{"leftOnly", 1, 1, -1, 1, 1, 0, 440, 0.3},
                                           EffectCase{"rightOnly", 1, 1, 1, 1, 0, 1, 440, 0.3},
                                           EffectCase{"halfGain", 1, 1, 0, 0.5f, 0.5, 0.5, 440, 0.3},
                                           EffectCase{"effectsMuted", 0, 1, 0, 1, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskAudioTest, StoppedLoopFallsSilent) {
    unsigned id = m_engine->playEffect(m_tone, true);
    ASSERT_NE(id, 0u);
    waitForOutput(1.0);  // past the tone's own 0.3 s: the loop keeps it going
    m_engine->stopEffect(id);
    // A stereo frame of 16-bit samples takes 4 bytes, so this is a frame number and indexes
    // straight into one channel.
    const long stoppedAt = fileSize(m_diskFile) / 4;
    waitForOutput(1.6);
    std::vector<int16_t> left = channelOf(closeAndRead(), 0);
    // Keeps the slices below within the recording and makes sure that at least 0.15 s after the
    // allowance is checked for silence.
    ASSERT_GT(left.size(), static_cast<size_t>(stoppedAt) + kRate / 4);
    // From 0.5 s to 0.9 s: after a single pass of the tone would have ended, and before the stop
    // at about 1.0 s.
    std::vector<int16_t> looped(left.begin() + kRate / 2, left.begin() + kRate * 9 / 10);
    EXPECT_GT(peakOf(looped), kFullTone / 2);
    // The device buffers a little ahead of the file, so allow 0.1 s after the stop.
    std::vector<int16_t> after(left.begin() + stoppedAt + kRate / 10, left.end());
    EXPECT_EQ(peakOf(after), 0);
}

TEST_F(DiskAudioTest, Mp3MusicLoopsAndPauses) {
    const std::string mp3 = m_folder + "/tone.mp3";
    const std::string command = "lame --quiet -b 128 '" + m_tone + "' '" + mp3 + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "lame is not installed";
    m_engine->playBackgroundMusic(mp3, true);
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    waitForOutput(1.0);
    m_engine->pauseBackgroundMusic();
    // Paused music counts as not playing, though it has not been stopped.
    EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
    const long pausedAt = fileSize(m_diskFile) / 4;
    waitForOutput(1.5);
    std::vector<int16_t> left = channelOf(closeAndRead(), 0);
    ASSERT_GT(left.size(), static_cast<size_t>(kRate));
    // Looping: still sounding at 0.6 s to 0.9 s, twice the file's length in.
    std::vector<int16_t> second(left.begin() + kRate * 6 / 10, left.begin() + kRate * 9 / 10);
    EXPECT_GT(peakOf(second), kFullTone / 2);
    EXPECT_NEAR(zeroCrossingFrequency(audiblePart(second, 300), kRate), 440.0, 20.0);
    std::vector<int16_t> paused(left.begin() + pausedAt + kRate / 10, left.end());
    EXPECT_EQ(peakOf(paused), 0);
}

TEST_F(DiskAudioTest, MissingAndUndecodableFilesPlayNothingAndSayWhy) {
    std::vector<std::string> lines;
    tin::setLogSink([&](tin::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    const std::string bad = m_folder + "/bad.wav";
    {
        std::FILE* f = std::fopen(bad.c_str(), "wb");
        std::fputs("this is not a sound", f);
        std::fclose(f);
    }
    const std::string missing = m_folder + "/none.mp3";
    // The second round repeats each failing request, so that the counts below show whether a
    // failure is logged again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m_engine->playEffect(missing), 0u);
        EXPECT_EQ(m_engine->playEffect(bad), 0u);
        m_engine->playBackgroundMusic(missing, true);
        m_engine->playBackgroundMusic(bad, true);
        EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
    }
    auto count = [&](const std::string& needle) {
        int n = 0;
        // Adds one for a line that holds the text, however often it occurs in it.
        for (const std::string& line : lines) n += line.find(needle) != std::string::npos;
        return n;
    };
    // The missing file is asked for four times, twice as an effect and twice as music, yet logged
    // once. The undecodable one gets one line as a sound and one as music.
    EXPECT_EQ(count("no sound file \"" + missing + "\""), 1);
    EXPECT_EQ(count("cannot decode sound \"" + bad + "\""), 1);
    EXPECT_EQ(count("cannot decode music \"" + bad + "\""), 1);
    // The device still works afterwards.
    EXPECT_NE(m_engine->playEffect(m_tone), 0u);
}

// The game's click through the facade, from the resource search paths, as
// the real MP3 the game ships (WAV data when no encoder is at hand).
TEST_F(DiskAudioTest, DefaultClickOfTheGameIsHeard) {
    const std::string res = m_folder + "/res";
    std::filesystem::create_directories(res + "/sfx");
    const std::string click = res + "/sfx/sfx_button_common.mp3";
    const std::string command = "lame --quiet -b 128 '" + m_tone + "' '" + click + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) std::filesystem::copy_file(m_tone, click);
    // Has to come before the first getInstance below: it adds the search path and drops the old
    // facade, so the next one starts with these folders.
    GameResources game(m_folder);

    EXPECT_NE(AudioHelper::getInstance()->playDefaultSound(), 0u);
    waitForOutput(0.7);
    std::vector<int16_t> left = audiblePart(channelOf(closeAndRead(), 0), 500);
    // At the facade's default effects volume of 0.8.
    EXPECT_NEAR(peakOf(left), 0.8 * kFullTone, kFullTone / 10);
    EXPECT_NEAR(zeroCrossingFrequency(left, kRate), 440.0, 20.0);
}

// The music under a line of the character's voice, as the mixer plays it:
// a looping 440 Hz track, and a silent "voice" so that only the music is
// measured. Levels (RMS of the left channel) before, under and after the
// line are printed; under it the music is at its lowered share, after it back.
TEST_F(DiskAudioTest, MusicIsLoweredWhileTheCharacterSpeaks) {
    const std::string res = m_folder + "/res";
    std::filesystem::create_directories(res + "/bg");
    std::filesystem::create_directories(res + "/random");
    // Half a second holds exactly 220 cycles of 440 Hz, so the loop joins without a jump in the
    // wave.
    ASSERT_TRUE(writeSineWav(res + "/bg/tone.wav", 440.0, 0.5));
    ASSERT_TRUE(writeSineWav(res + "/random/quiet.wav", 440.0, 0.8, kRate, 0.0));
    GameResources game(m_folder);
    AudioHelper* audio = AudioHelper::getInstance();

    audio->playMusic("bg/tone.wav", true);
    waitForOutput(0.6);
    const long spoke = fileSize(m_diskFile) / 4;
    ASSERT_NE(audio->playSound("random/quiet.wav", false), 0u);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The facade notices the end of the line through followVoices, so the test calls it as a
    // game's frames would. The time limit keeps a line that never ends from hanging the test, and
    // the assertion after the loop reports it.
    while (audio->isDucked() && std::chrono::steady_clock::now() < limit) {
        audio->followVoices();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(audio->isDucked());
    const long ended = fileSize(m_diskFile) / 4;
    // waitForOutput counts from the start of the file, so the 0.5 s is added to what is already
    // there. The last window measured below reaches 0.4 s past the end.
    waitForOutput(ended / double(kRate) + 0.5);
    std::vector<int16_t> left = channelOf(closeAndRead(), 0);

    // A tenth of a second, 4410 frames, kept clear around both changes of volume, because the
    // file's length when the test reads it is only near the frame where the change is heard.
    const long margin = kRate / 10;
    const double before = rmsOf(left, spoke - 3 * margin, spoke - margin / 2);
    const double under = rmsOf(left, spoke + margin, ended - margin);
    const double after = rmsOf(left, ended + margin, ended + 4 * margin);
    std::printf("music RMS: before the line %.0f, under it %.0f (%.3f, %.1f dB), after it %.0f (%.3f)\n",
                before, under, under / before, 20 * std::log10(under / before), after, after / before);
    // The RMS of a sine is its peak divided by the root of 2: 0.8 * 16383 / 1.414 is about 9268,
    // with 819 allowed either way.
    EXPECT_NEAR(before, 0.8 * kFullTone / std::sqrt(2.0), kFullTone / 20);
    EXPECT_NEAR(under / before, AudioHelper::kDuckedShare, 0.03);
    EXPECT_NEAR(after / before, 1.0, 0.05);
    // The line lasts 0.8 s, or 35280 frames; the music must stay lowered for more than 30870 of
    // them.
    EXPECT_GT(ended - spoke, kRate * 7 / 10) << "the music came back only when the line had ended";
}

}  // namespace
