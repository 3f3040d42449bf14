// The talk scheduler on the stepped Director: the introduction, the greeting
// by the hour, random lines, and what the character shows meanwhile.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "support/LogCapture.h"
#include "voice/CharacterFixture.h"

namespace {

using Sounds = std::vector<std::string>;

// Lengths of the fixture table's lines (tests/data/voice/talk.csv).
const float kIntroLengths[8] = {1.25f, 2.5f, 0.75f, 1.5f, 3.0f, 0.5f, 2.25f, 1.0f};
const char* const kRandomNames[11] = {"sound_wow",       "sound_beautiful", "sound_artist",   "sound_loveit",
                                      "sound_great",     "sound_super",     "sound_pretty",   "sound_nice",
                                      "sound_keepgoing", "sound_amazing",   "sound_colourful"};

// Frames of 1/8 s until elapsed time first exceeds `seconds` (a multiple of 1/8).
int framesAfter(float seconds) {
    return static_cast<int>(seconds / voicetest::kFrame) + 1;
}

class TalkManagerTest : public voicetest::CharacterTest {
protected:
    TalkManager* talk() { return TalkManager::getTalkManger(); }

    // A device that has seen the introduction; the child taps, the greeting
    // plays through, and the scheduler is left in its random-line mode.
    void greetAndRelease() {
        tin::Settings::getInstance()->setBoolForKey(TalkManager::kViewIntroKey, true);
        setClock(9, 0);
        talk()->initIntro(character);
        talk()->playTalk();
        director()->advance(10.0f);
        ASSERT_EQ(talk()->getMode(), TalkManager::ModeRandom);
        takeSounds();
    }
};

TEST_F(TalkManagerTest, TheTableKeepsNamedRowsInFileOrder) {
    const auto& keys = talk()->getKeys();
    ASSERT_EQ(keys.size(), 23u);  // 24 rows, one without a name
    for (int i = 0; i < 11; ++i) EXPECT_EQ(keys[i].name, kRandomNames[i]) << i;
    EXPECT_FLOAT_EQ(keys[5].time, 1.25f);  // "1.25,ignored column": the leading number
    EXPECT_EQ(keys[22].name, "sound_intro_08");
    EXPECT_FLOAT_EQ(talk()->getSoundTime("sound_welcomeback"), 2.25f);

    tin::test::LogCapture log;
    EXPECT_EQ(talk()->getSoundTime("sound_intro_09"), 0.0f);
    EXPECT_TRUE(log.contains("错误的名称", tin::LogLevel::Error)) << log.joined();
    EXPECT_TRUE(log.contains("TalkManager", tin::LogLevel::Error)) << log.joined();
}

TEST_F(TalkManagerTest, TheFirstSceneEverPlaysTheEightLinesOfTheIntroduction) {
    makeCharacter();
    ASSERT_FALSE(tin::Settings::getInstance()->getBoolForKey(TalkManager::kViewIntroKey));
    talk()->initIntro(character);
    EXPECT_EQ(talk()->getMode(), TalkManager::ModeIntro);
    EXPECT_EQ(visibleIndex(), 4);  // held in the talking animation
    // The flag reached the disk at the tap.
    tin::Settings::getInstance()->reloadFromDisk();
    EXPECT_TRUE(tin::Settings::getInstance()->getBoolForKey(TalkManager::kViewIntroKey));

    director()->advance(2.0f);  // nothing before the first "talk" event
    EXPECT_TRUE(takeSounds().empty());

    talk()->playTalk();
    Sounds sounds;
    EXPECT_EQ(framesUntilSound(sounds), 1);
    EXPECT_EQ(sounds, Sounds{"tutorial/sound_intro_01.mp3"});
    for (int line = 2; line <= 8; ++line) {
        if (line == 4) talk()->playTalk();  // later "talk" events do not restart it
        int frames = framesUntilSound(sounds);
        EXPECT_EQ(frames, framesAfter(kIntroLengths[line - 2] + 2.0f)) << "line " << line;
        EXPECT_EQ(sounds, Sounds{"tutorial/sound_intro_0" + std::to_string(line) + ".mp3"});
        EXPECT_EQ(visibleIndex(), 4);
        EXPECT_TRUE(character->isKeepTalking());
    }
    // After the last line and its pause the character is let go.
    director()->stepFrames(framesAfter(kIntroLengths[7] + 2.0f) - 1);
    EXPECT_EQ(talk()->getMode(), TalkManager::ModeIntro);
    EXPECT_EQ(visibleIndex(), 4);
    director()->mainLoop();
    EXPECT_EQ(talk()->getMode(), TalkManager::ModeRandom);
    EXPECT_FALSE(character->isKeepTalking());
    EXPECT_FALSE(talk()->isTiming());
    EXPECT_GE(visibleIndex(), 0);
    EXPECT_LE(visibleIndex(), 2);
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(TalkManagerTest, LaterScenesGreetByTheHourAndWelcomeBack) {
    struct Case {
        int hour, minute;
        const char* greeting;
        float length;
    };
    const Case cases[] = {{0, 30, "sound_googevening", 1.25f},
                          {12, 59, "sound_goodmorning", 1.5f},
                          {14, 0, "sound_goodafternoon", 1.75f}};
    makeCharacter();
    tin::Settings::getInstance()->setBoolForKey(TalkManager::kViewIntroKey, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(timeStamp(c.hour, c.minute));
        setClock(c.hour, c.minute);
        talk()->clear();  // a new colouring scene
        talk()->initIntro(character);
        EXPECT_EQ(talk()->getMode(), TalkManager::ModeWelcomeBack);
        EXPECT_EQ(visibleIndex(), 4);

        talk()->playTalk();
        EXPECT_EQ(takeSounds(), Sounds{std::string("welcomeback/") + c.greeting + ".mp3"});
        director()->stepFrames(3);
        talk()->playTalk();  // ignored while the greeting runs
        EXPECT_TRUE(takeSounds().empty());

        Sounds sounds;
        EXPECT_EQ(3 + framesUntilSound(sounds), framesAfter(c.length + 1.0f));
        EXPECT_EQ(sounds, Sounds{"welcomeback/sound_welcomeback.mp3"});
        EXPECT_EQ(visibleIndex(), 4);

        director()->stepFrames(framesAfter(2.25f) - 1);
        EXPECT_TRUE(character->isKeepTalking());
        director()->mainLoop();
        EXPECT_FALSE(character->isKeepTalking());
        EXPECT_EQ(talk()->getMode(), TalkManager::ModeRandom);
        EXPECT_NE(visibleIndex(), 4);
        EXPECT_TRUE(takeSounds().empty());
    }
}

TEST_F(TalkManagerTest, TheHourDecidesThePartOfTheDay) {
    const int expected[24] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int hour = 0; hour < 24; ++hour) {
        setClock(hour, 59);
        EXPECT_EQ(talk()->getCurrentTime(), expected[hour]) << hour;
    }
}

TEST_F(TalkManagerTest, TenRandomLinesNeverRepeatWithinACycle) {
    makeCharacter();
    greetAndRelease();
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::set<std::string> said;
        for (int i = 0; i < 10; ++i) {
            talk()->playTalk();  // a new line even while the last one sounds
            Sounds sounds = takeSounds();
            ASSERT_EQ(sounds.size(), 1u);
            said.insert(sounds[0]);
            director()->mainLoop();
        }
        EXPECT_EQ(said.size(), 10u) << "cycle " << cycle;
        for (const std::string& path : said) {
            bool known = false;
            for (const char* name : kRandomNames) known |= path == std::string("random/") + name + ".mp3";
            EXPECT_TRUE(known) << path;
        }
        for (int index = 0; index <= 10; ++index) EXPECT_FALSE(talk()->hasBeenPlay(index));
    }
}

TEST_F(TalkManagerTest, ARandomLineMovesTheCharacterOnWhenItEnds) {
    makeCharacter();
    greetAndRelease();
    // Index 5 ("sound_super", 1.25 s) first, then index 2 twice over: the
    // repeat is drawn again.
    std::vector<int> draws = {5, 5, 2};
    talk()->setRandom([&draws](int low, int high) {
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 10);
        int value = draws.front();
        draws.erase(draws.begin());
        return value;
    });
    talk()->playTalk();
    EXPECT_EQ(takeSounds(), Sounds{"random/sound_super.mp3"});
    EXPECT_TRUE(talk()->hasBeenPlay(5));
    const int shown = visibleIndex();
    director()->stepFrames(framesAfter(1.25f + 1.0f) - 1);
    EXPECT_EQ(visibleIndex(), shown);
    EXPECT_TRUE(talk()->isTiming());
    director()->mainLoop();
    EXPECT_NE(visibleIndex(), shown);
    EXPECT_FALSE(talk()->isTiming());

    talk()->playTalk();
    EXPECT_EQ(takeSounds(), Sounds{"random/sound_artist.mp3"});
    EXPECT_TRUE(draws.empty());
}

TEST_F(TalkManagerTest, NothingIsSaidBeforeTheTap) {
    talk()->playTalk();
    director()->advance(3.0f);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(talk()->getMode(), TalkManager::ModeRandom);
}

TEST_F(TalkManagerTest, TheIntroductionStartsOncePerSceneAndClearMakesANewScheduler) {
    makeCharacter();
    TalkManager* first = talk();
    first->initIntro(character);
    EXPECT_EQ(first->getMode(), TalkManager::ModeIntro);
    auto other = std::make_shared<ArmatureManager>();
    first->initIntro(other);  // keeps the new set, starts nothing again
    EXPECT_EQ(first->getMode(), TalkManager::ModeIntro);
    EXPECT_EQ(first->getArmature(), other);
    EXPECT_FALSE(other->isKeepTalking());

    first->clear();
    TalkManager* second = talk();
    EXPECT_EQ(second->getMode(), TalkManager::ModeRandom);
    EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(second));
    second->initIntro(character);  // the device has seen the introduction now
    EXPECT_EQ(second->getMode(), TalkManager::ModeWelcomeBack);
}

}  // namespace
