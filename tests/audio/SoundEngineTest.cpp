// The engine's own rules, on the recording back end: back-end choice, ids,
// clamping, and what reaches the back end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/SoundFiles.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEngine.h"
#include "support/TempFolder.h"

using tin::AudioBackendKind;
using tin::AudioCall;
using tin::SilentAudioBackend;
using tin::SoundEngine;

namespace {

// Each test gets an engine of its own on the recording back end and one short tone on disk. The
// tests drive m_engine and read what arrived through m_silent.
class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tone = m_folder + "/tone.wav";
        ASSERT_TRUE(audiotest::writeSineWav(m_tone, 440.0, 0.05));
        // An engine left from an earlier test would keep the back end it was built with, so it
        // goes first. The silent kind is then set before getInstance builds the new one.
        SoundEngine::destroyInstance();
        SoundEngine::setDefaultBackendKind(AudioBackendKind::Silent);
        m_engine = SoundEngine::getInstance();
        // The cast also proves that the silent kind took effect. The pointer is borrowed from the
        // engine and must not be used once that engine or its back end is replaced.
        m_silent = dynamic_cast<SilentAudioBackend*>(m_engine->getBackend());
        ASSERT_NE(m_silent, nullptr);
    }
    void TearDown() override {
        SoundEngine::destroyInstance();
        // The default kind and the environment variable outlive the engine, so both are cleared to
        // keep one test's choice out of the next.
        SoundEngine::clearDefaultBackendKind();
        ::unsetenv("TINTARO_AUDIO");
    }
    tin::test::TempFolder m_temp{"tin-audio"};
    // Members are initialised in the order they are declared, so m_temp has to stay above this
    // line, which reads its path.
    const std::string m_folder = m_temp.path();
    std::string m_tone;
    SoundEngine* m_engine = nullptr;
    SilentAudioBackend* m_silent = nullptr;
};

TEST_F(SoundEngineTest, BackEndComesFromSetterThenEnvironment) {
    struct Case {
        const char* env;  // nullptr: unset
        bool useSetter;
        AudioBackendKind expected;
    };
    // An unknown name ("loud") and an unset variable both give Sdl. In the last row the two
    // sources disagree, and the setter wins.
    const Case cases[] = {
        {"silent", false, AudioBackendKind::Silent}, {"sdl", false, AudioBackendKind::Sdl},
        {"loud", false, AudioBackendKind::Sdl},      {nullptr, false, AudioBackendKind::Sdl},
        {"sdl", true, AudioBackendKind::Silent},
    };
    for (const Case& c : cases) {
        // The engine must be rebuilt for each row, with the setter and the variable in place
        // before getInstance. The back end is read from the new engine because m_silent belonged
        // to the one from SetUp.
        SoundEngine::destroyInstance();
        SoundEngine::clearDefaultBackendKind();
        if (c.useSetter) SoundEngine::setDefaultBackendKind(AudioBackendKind::Silent);
        if (c.env) {
            ::setenv("TINTARO_AUDIO", c.env, 1);
        } else {
            ::unsetenv("TINTARO_AUDIO");
        }
        EXPECT_EQ(SoundEngine::getInstance()->getBackend()->kind(), c.expected) << (c.env ? c.env : "unset");
    }
}

TEST_F(SoundEngineTest, EffectsGetDistinctIdsAndClampedParameters) {
    // After the loop flag come pitch, pan and gain, each out of range: 9 becomes 4, -3 becomes -1
    // and 2 becomes 1.
    unsigned a = m_engine->playEffect(m_tone, true, 9.0f, -3.0f, 2.0f);
    // NaN compares false with every number, so a clamp made only of comparisons could let it
    // through. Pitch must fall back to 1 and pan to 0.
    unsigned b = m_engine->playEffect(m_tone, false, NAN, NAN, NAN);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    auto plays = m_silent->callsOf(AudioCall::Op::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].effect.fullPath, m_tone);
    EXPECT_TRUE(plays[0].effect.loop);
    EXPECT_FLOAT_EQ(plays[0].effect.pitch, 4.0f);
    EXPECT_FLOAT_EQ(plays[0].effect.pan, -1.0f);
    EXPECT_FLOAT_EQ(plays[0].effect.gain, 1.0f);
    EXPECT_FLOAT_EQ(plays[1].effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(plays[1].effect.pan, 0.0f);
    m_engine->stopEffect(a);
    EXPECT_EQ(m_silent->activeEffects().count(a), 0u);
    EXPECT_EQ(m_silent->activeEffects().count(b), 1u);
    m_engine->stopAllEffects();
    EXPECT_TRUE(m_silent->activeEffects().empty());
}

TEST_F(SoundEngineTest, MissingFileNeverReachesTheBackEnd) {
    // Id 0 means that no effect was started, which is why the ids of real effects must differ from
    // 0.
    EXPECT_EQ(m_engine->playEffect(m_folder + "/nothing.mp3"), 0u);
    m_engine->playBackgroundMusic(m_folder + "/nothing.mp3", true);
    m_engine->playEffect("");
    EXPECT_TRUE(m_silent->callsOf(AudioCall::Op::PlayEffect).empty());
    EXPECT_TRUE(m_silent->callsOf(AudioCall::Op::PlayMusic).empty());
    EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
}

TEST_F(SoundEngineTest, VolumesAreClampedAndCarriedToANewBackEnd) {
    m_engine->setBackgroundMusicVolume(1.7f);
    m_engine->setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(m_engine->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m_engine->getEffectsVolume(), 0.0f);
    // The two volumes differ from each other and from the limits 0 and 1, so swapped or limit
    // values on the new back end would show.
    m_engine->setBackgroundMusicVolume(0.3f);
    m_engine->setEffectsVolume(0.6f);
    m_engine->setBackend(std::make_unique<SilentAudioBackend>());
    auto* fresh = dynamic_cast<SilentAudioBackend*>(m_engine->getBackend());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(fresh->effectsVolume(), 0.6f);
}

TEST_F(SoundEngineTest, MusicStateFollowsPlayPauseStopAndEnd) {
    m_engine->playBackgroundMusic(m_tone, false);
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    m_engine->pauseBackgroundMusic();
    EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
    m_engine->resumeBackgroundMusic();
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    // Plays the part of a track reaching its end, which the recording back end has to be told
    // about.
    m_silent->finishMusic();
    EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
    m_engine->playBackgroundMusic(m_tone, true);
    m_silent->finishMusic();  // a loop has no end
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    m_engine->stopBackgroundMusic(true);
    EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
    auto stops = m_silent->callsOf(AudioCall::Op::StopMusic);
    // Exactly one stop is recorded: neither the first track's own end nor the start of the second
    // track counts as one. Its flag is the true passed to stopBackgroundMusic.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].flag);
}

}  // namespace
