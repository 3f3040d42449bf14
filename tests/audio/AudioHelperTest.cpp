// The game's audio facade on the recording back end, with the real settings
// store in a temporary writable folder. A "restart" forgets the facade,
// the sound engine and the store's memory, so only what was flushed survives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Widget/AudioHelper.h"
#include "audio/SoundFiles.h"
#include "engine/app/Director.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "support/TempFolder.h"

using tin::AudioCall;
using Op = tin::AudioCall::Op;

namespace {

// Runs the facade against real files and a real settings store while the silent back end logs each
// call instead of making sound. Facade, engine, file utilities and settings are singletons that
// outlive a single test, so SetUp and TearDown must mirror each other or one test's state leaks
// into the next.
class AudioHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_folder + "/writable");
        std::filesystem::create_directories(m_folder + "/res/bg");
        std::filesystem::create_directories(m_folder + "/res/sfx");
        std::filesystem::create_directories(m_folder + "/res/random");
        std::filesystem::create_directories(m_folder + "/res/tutorial");
        // playMusic and playSound name these files by paths relative to res. The content is a
        // generated 0.05 second sine wave whatever the extension says, so a new test that plays
        // another path needs its file added here.
        for (const char* name : {"bg/bg_1.mp3", "bg/bg_2.mp3", "sfx/sfx_button_common.mp3", "sfx/sfx_pen.mp3",
                                 "random/sound_wow.mp3", "tutorial/sound_intro_01.mp3"}) {
            ASSERT_TRUE(audiotest::writeSineWav(m_folder + "/res/" + name, 440.0, 0.05));
        }
        tin::FileUtils* files = tin::FileUtils::getInstance();
        // Taken before the temporary folder is added, so that TearDown can put back exactly the
        // earlier list.
        m_savedPaths = files->getSearchPaths();
        files->addSearchPath(m_folder + "/res", true);
        files->setWritablePath(m_folder + "/writable");
        // Comes last because the settings are reloaded from the writable folder and the tracks are
        // looked up through the search path; both must be in place first.
        restart();
    }
    // The facade goes before the engine it plays through. The settings are reloaded only after the
    // writable path is reset, which drops the values this test left in memory. The temporary
    // folder still exists here, since members are destroyed after TearDown.
    void TearDown() override {
        AudioHelper::destroyInstance();
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::clearDefaultBackendKind();
        tin::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
        tin::FileUtils::getInstance()->setWritablePath("");
        tin::Settings::getInstance()->reloadFromDisk();
    }
    // The game process ends and starts again.
    void restart() {
        // The order matters: the old facade and engine go first, the back end kind is chosen
        // before anything can create the new engine, and the store forgets unflushed values before
        // the new facade asks for its volumes.
        AudioHelper::destroyInstance();
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::Silent);
        tin::Settings::getInstance()->reloadFromDisk();
        m_audio = AudioHelper::getInstance();
        // The engine owns the back end, so this pointer is good only until the next restart. The
        // new back end begins with an empty log, which is why tests count plays from zero after
        // restarting.
        m_sound = dynamic_cast<tin::SilentAudioBackend*>(tin::SoundEngine::getInstance()->getBackend());
        ASSERT_NE(m_sound, nullptr);
    }
    // Gives the paths in call order and as the caller wrote them, such as "bg/bg_1.mp3", not the
    // resolved location in the temporary folder.
    std::vector<std::string> musicPlays() const {
        std::vector<std::string> paths;
        for (const AudioCall& call : m_sound->callsOf(Op::PlayMusic)) paths.push_back(call.path);
        return paths;
    }
    bool settingsFileExists() const {
        return std::filesystem::exists(tin::Settings::getInstance()->getFilePath());
    }

    // Must stay declared before m_folder, which is initialised from it; members are built in
    // declaration order.
    tin::test::TempFolder m_temp{"tin-audio"};
    const std::string m_folder = m_temp.path();
    std::vector<std::string> m_savedPaths;
    AudioHelper* m_audio = nullptr;
    tin::SilentAudioBackend* m_sound = nullptr;
};

TEST_F(AudioHelperTest, FreshInstallPlaysAtEightTenths) {
    EXPECT_EQ(AudioHelper::getInstance(), m_audio);
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m_sound->effectsVolume(), 0.8f);
    m_audio->playMusic("bg/bg_1.mp3", true);
    ASSERT_EQ(musicPlays(), std::vector<std::string>{"bg/bg_1.mp3"});
    // For PlayMusic the flag is the loop argument; for StopMusic the same field tells whether the
    // track's data is released.
    EXPECT_TRUE(m_sound->callsOf(Op::PlayMusic)[0].flag);
    EXPECT_TRUE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(AudioHelperTest, SameTrackKeepsPlayingAndANewOneSwitches) {
    m_audio->playMusic("bg/bg_1.mp3", true);
    m_audio->playMusic("bg/bg_1.mp3", true);
    EXPECT_EQ(musicPlays().size(), 1u);
    EXPECT_TRUE(m_sound->callsOf(Op::StopMusic).empty());

    // Empties the log so that the switch alone is counted: index 0 must be the stop and index 1
    // the new play.
    m_sound->clearCalls();
    m_audio->playMusic("bg/bg_2.mp3", true);
    ASSERT_EQ(m_sound->calls().size(), 2u);
    EXPECT_EQ(m_sound->calls()[0].op, Op::StopMusic);
    EXPECT_FALSE(m_sound->calls()[0].flag);  // data kept
    EXPECT_EQ(m_sound->calls()[1].op, Op::PlayMusic);
    EXPECT_EQ(m_sound->musicPath(), "bg/bg_2.mp3");
    // The count stays at 2, which shows that the new track has replaced the old one as the current
    // track.
    m_audio->playMusic("bg/bg_2.mp3", true);
    EXPECT_EQ(m_sound->calls().size(), 2u);
}

TEST_F(AudioHelperTest, TrackThatEndedStartsAgain) {
    m_audio->playMusic("bg/bg_1.mp3", false);
    // Ends the track without a stop from the facade. Comparing paths alone would then take the
    // second request for a track still playing, so the facade has to ask whether music really
    // sounds.
    m_sound->finishMusic();
    m_audio->playMusic("bg/bg_1.mp3", false);
    EXPECT_EQ(musicPlays(), (std::vector<std::string>{"bg/bg_1.mp3", "bg/bg_1.mp3"}));
}

TEST_F(AudioHelperTest, MutingStopsMusicAndSurvivesARestart) {
    m_audio->playMusic("bg/bg_1.mp3", true);
    m_audio->switchMusic(false);
    EXPECT_FALSE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
    ASSERT_EQ(m_sound->callsOf(Op::StopMusic).size(), 1u);
    EXPECT_FALSE(m_sound->callsOf(Op::StopMusic)[0].flag);

    restart();
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.0f);
    // The fallback of 0.8 differs from the expected 0, so this passes only if a zero was really
    // stored; a missing key would give 0.8.
    EXPECT_FLOAT_EQ(tin::Settings::getInstance()->getFloatForKey("key_music_volume", 0.8f), 0.0f);
    m_audio->playMusic("bg/bg_1.mp3", true);
    EXPECT_TRUE(musicPlays().empty());

    m_audio->switchMusic(true);
    EXPECT_TRUE(musicPlays().empty());  // switching on starts nothing by itself
    // Switching on went from 0 back to 0.8, and this restart shows that the restored value was
    // stored too.
    restart();
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.8f);
    m_audio->playMusic("bg/bg_1.mp3", true);
    EXPECT_EQ(musicPlays().size(), 1u);
}

TEST_F(AudioHelperTest, MusicOffStopsWhateverPlays) {
    m_audio->playMusic("bg/bg_1.mp3", true);
    m_audio->switchMusic(false);
    m_audio->switchMusic(true);
    m_audio->playMusic("bg/bg_1.mp3", true);  // the muted track starts again from its beginning
    EXPECT_EQ(musicPlays().size(), 2u);
    // Someone else's music (the engine's own caller) is stopped too when music is off.
    m_audio->switchMusic(false);
    // Goes round the facade, so music sounds although the facade has it off. The facade's next
    // playMusic must therefore stop what plays, not merely return early.
    tin::SoundEngine::getInstance()->playBackgroundMusic("bg/bg_2.mp3", true);
    m_audio->playMusic("bg/bg_1.mp3", true);
    EXPECT_FALSE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(AudioHelperTest, EffectsOffPlayNothingButLetSoundingOnesFinish) {
    unsigned click = m_audio->playDefaultSound();
    ASSERT_NE(click, 0u);
    const AudioCall started = m_sound->callsOf(Op::PlayEffect).at(0);
    EXPECT_EQ(started.path, "sfx/sfx_button_common.mp3");
    EXPECT_FALSE(started.effect.loop);
    EXPECT_FLOAT_EQ(started.effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(started.effect.pan, 0.0f);
    EXPECT_FLOAT_EQ(started.effect.gain, 1.0f);
    unsigned pen = m_audio->playSound("sfx/sfx_pen.mp3", true);
    EXPECT_NE(pen, 0u);
    EXPECT_NE(pen, click);

    // Volume zero is the same as effects off: later requests return 0, the id for "nothing
    // played", and never reach the back end. The log stays at the two earlier plays, and both
    // remain active.
    m_audio->changeSoundVolume(0.0f);
    EXPECT_EQ(m_audio->playSound("sfx/sfx_pen.mp3", false), 0u);
    EXPECT_EQ(m_audio->playDefaultSound(), 0u);
    EXPECT_EQ(m_sound->callsOf(Op::PlayEffect).size(), 2u);
    EXPECT_TRUE(m_sound->callsOf(Op::StopEffect).empty());
    EXPECT_TRUE(m_sound->callsOf(Op::StopAllEffects).empty());
    EXPECT_EQ(m_sound->activeEffects().size(), 2u);
    EXPECT_FLOAT_EQ(m_sound->effectsVolume(), 0.0f);

    restart();
    EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.0f);
    m_audio->switchSound(true);
    restart();
    EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m_sound->effectsVolume(), 0.8f);
}

TEST_F(AudioHelperTest, UnchangedVolumeWritesNothing) {
    // The log need not be empty after start-up, so the test compares counts rather than expecting
    // zero.
    const size_t callsAtStart = m_sound->calls().size();
    m_audio->changeMusicVolume(0.8f);
    m_audio->changeSoundVolume(0.8f);
    m_audio->switchMusic(true);
    m_audio->switchSound(true);
    EXPECT_FALSE(settingsFileExists());
    EXPECT_FALSE(tin::Settings::getInstance()->hasKey("key_music_volume"));
    EXPECT_FALSE(tin::Settings::getInstance()->hasKey("key_sound_volume"));
    EXPECT_EQ(m_sound->calls().size(), callsAtStart);

    m_audio->changeMusicVolume(0.5f);  // a real change reaches the disk at once
    EXPECT_TRUE(settingsFileExists());
    // Only the music volume was changed, so after the restart it reads 0.5 while the sound volume
    // still falls back to its default of 0.8.
    restart();
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.8f);
}

TEST_F(AudioHelperTest, StoredNonsenseVolumesAreKeptInRange) {
    tin::Settings* settings = tin::Settings::getInstance();
    // Written straight to the store, past the facade, and flushed because restart discards what is
    // only in memory. On loading, 7 becomes 1 and -2 becomes 0, and that 0 also counts as effects
    // off.
    settings->setFloatForKey("key_music_volume", 7.0f);
    settings->setFloatForKey("key_sound_volume", -2.0f);
    ASSERT_TRUE(settings->flush());
    restart();
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m_audio->getSoundVolume(), 0.0f);
    EXPECT_EQ(m_audio->playDefaultSound(), 0u);
}

// The character's voice lowers the music to a fifth until the last line
// that overlapped has ended; effects that are no voice leave it alone, and
// the stored volume is never the lowered one.
TEST_F(AudioHelperTest, MusicMakesRoomForTheVoiceUntilTheLastLineEnds) {
    // Advances the scheduler by one 60th of a second. The test runs it after each voice ends and
    // before checking the music volume, giving the facade its turn to notice the end.
    auto frame = [] { tin::Director::getInstance()->getScheduler()->update(1.0f / 60); };
    m_audio->playMusic("bg/bg_2.mp3", true);
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.8f);
    m_audio->playDefaultSound();
    EXPECT_FALSE(m_audio->isDucked());
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.8f);

    const unsigned first = m_audio->playSound("random/sound_wow.mp3", false);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(m_audio->isDucked());
    // A fifth of 0.8 is 0.16, applied as soon as the voice starts, without waiting for a frame.
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.8f / 5);
    const unsigned second = m_audio->playSound("tutorial/sound_intro_01.mp3", false);
    frame();
    m_sound->finishEffect(first);
    frame();
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.8f / 5) << "the second line still sounds";
    // A change of volume meanwhile is lowered too, and stored as chosen.
    m_audio->changeMusicVolume(0.6f);
    // The new choice of 0.6 is divided by five as well, giving 0.12. The restart below must read
    // 0.6, not 0.12.
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.12f);
    m_sound->finishEffect(second);
    frame();
    EXPECT_FALSE(m_audio->isDucked());
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.6f);
    EXPECT_TRUE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());
    restart();
    EXPECT_FLOAT_EQ(m_audio->getMusicVolume(), 0.6f);

    // A voice that is stopped counts as ended; with effects off no voice plays
    // and nothing is lowered.
    const unsigned stopped = m_audio->playSound("random/sound_wow.mp3", false);
    // Stopped through the engine, so the facade gets no direct call and has to find out that the
    // voice is gone.
    tin::SoundEngine::getInstance()->stopEffect(stopped);
    frame();
    EXPECT_FALSE(m_audio->isDucked());
    m_audio->switchSound(false);
    EXPECT_EQ(m_audio->playSound("random/sound_wow.mp3", false), 0u);
    EXPECT_FALSE(m_audio->isDucked());
    EXPECT_FLOAT_EQ(m_sound->musicVolume(), 0.6f);
}

TEST(AudioVoices, TheCharactersFoldersAreVoices) {
    for (const char* path : {"interactive/sound_trycolor.mp3", "tutorial/sound_intro_03.mp3",
                             "welcomeback/sound_welcomeback.mp3", "random/sound_sky.mp3"})
        EXPECT_TRUE(AudioHelper::isVoice(path)) << path;
    // The folder must open the path: "sound_humming.mp3" has no folder, and "xrandom/a.mp3"
    // contains "random/" but does not begin with it.
    for (const char* path : {"sfx/sfx_pop.mp3", "bg/bg_1.mp3", "sound_humming.mp3", "xrandom/a.mp3"})
        EXPECT_FALSE(AudioHelper::isVoice(path)) << path;
}

}  // namespace
