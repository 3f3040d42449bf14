// The character's set of real armatures: where add() puts them, and that a
// switch shows exactly one and plays its first animation.
#include <gtest/gtest.h>

#include <deque>

#include "support/LogCapture.h"
#include "voice/CharacterFixture.h"

namespace {

using tin::Armature;

// Drives an ArmatureManager with real armature nodes under stage and checks what ends up visible
// and playing. Some tests start from makeCharacter, which adds the six armatures and makes the
// first switch; the others build the manager themselves to control the look, the draws or the size
// of the set. The order of adding gives each armature its index, and the ordinary, voice and
// talker roles rest on that index.
class ArmatureManagerTest : public voicetest::CharacterTest {
protected:
    // Which armatures play, as a string of 0 and 1 in index order.
    std::string playing() const {
        // Complements visibleIndex: a hidden armature left running would show up as a second 1.
        std::string flags;
        for (Armature* armature : character->getArmatures()) {
            flags += armature->getAnimation()->isPlaying() ? '1' : '0';
        }
        return flags;
    }
};

TEST_F(ArmatureManagerTest, AddPlacesEachArmatureWithTheStoredLook) {
    character = std::make_shared<ArmatureManager>();
    character->setScale(0.65f);
    character->setPosition(tin::Vec2(100, 50));
    character->setLocalZOrder(2);
    Armature* wait = character->add("ModelWait1.ExportJson", stage);
    Armature* paint = character->add("Paint.ExportJson", stage, tin::Vec2(5, -16));
    character->setScale(1.0f);  // only for armatures added later
    character->setAnchorPoint(tin::Vec2(0, 0));
    Armature* talk = character->add("Talk.ExportJson", stage);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(talk, nullptr);

    EXPECT_EQ(character->getArmatures(), (std::vector<Armature*>{wait, paint, talk}));
    EXPECT_EQ(wait->getName(), "ModelWait1");
    EXPECT_EQ(paint->getName(), "Paint");
    EXPECT_EQ(wait->getParent(), stage);
    EXPECT_EQ(wait->getPosition(), tin::Vec2(100, 50));
    // The offset given to add is added to the stored position: 100 + 5 = 105 and 50 - 16 = 34.
    EXPECT_EQ(paint->getPosition(), tin::Vec2(105, 34));
    EXPECT_FLOAT_EQ(wait->getScale(), 0.65f);
    EXPECT_FLOAT_EQ(paint->getScale(), 0.65f);
    EXPECT_FLOAT_EQ(talk->getScale(), 1.0f);
    EXPECT_EQ(wait->getAnchorPoint(), tin::Vec2(0.5f, 0.5f));
    EXPECT_EQ(talk->getAnchorPoint(), tin::Vec2(0, 0));
    EXPECT_EQ(talk->getLocalZOrder(), 2);
}

TEST_F(ArmatureManagerTest, AnArmatureThatCannotBeMadeIsNotAdded) {
    character = std::make_shared<ArmatureManager>();
    tin::test::LogCapture log;
    EXPECT_EQ(character->add("Missing.ExportJson", stage), nullptr);
    // Without a parent the result is null as well, and neither the set nor stage gains an entry.
    EXPECT_EQ(character->add("Talk.ExportJson", nullptr), nullptr);
    EXPECT_TRUE(character->getArmatures().empty());
    EXPECT_EQ(stage->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("Missing.ExportJson", tin::LogLevel::Error)) << log.joined();
    EXPECT_EQ(ArmatureManager::armatureNameFor("Talk.ExportJson"), "Talk");
    EXPECT_EQ(ArmatureManager::armatureNameFor("Talk"), "Talk");
    EXPECT_EQ(ArmatureManager::armatureNameFor("a.ExportJson.ExportJson"), "a");
}

TEST_F(ArmatureManagerTest, ASwitchShowsAndPlaysExactlyOne) {
    makeCharacter();
    for (int i = 0; i < 30; ++i) {
        int shown = visibleIndex();
        // visibleIndex gives -1 for none and -2 for several, so this one check rules out both and
        // guards the indexing below.
        ASSERT_GE(shown, 0) << "switch " << i;
        EXPECT_EQ(shown, character->getShownIndex());
        std::string expected(6, '0');
        expected[shown] = '1';
        EXPECT_EQ(playing(), expected) << "switch " << i;
        Armature* armature = character->getArmatures()[shown];
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
        director()->stepFrames(3);
        EXPECT_GT(armature->getAnimation()->getCurrentFrame(), 0.0f);  // it really plays
        character->switchArmature();
    }
}

TEST_F(ArmatureManagerTest, TheSceneSetStartsWithFourOrdinarySwitches) {
    for (int round = 0; round < 20; ++round) {
        // Clears the last round's nodes; makeCharacter then builds a new manager, so the count of
        // ordinary picks starts again.
        stage->removeAllChildren();
        makeCharacter();  // the first switch
        int previous = visibleIndex();
        ASSERT_LE(previous, 2);
        for (int i = 1; i < 4; ++i) {
            character->switchArmature();
            int shown = visibleIndex();
            ASSERT_LE(shown, 2);
            ASSERT_NE(shown, previous);
            previous = shown;
        }
        character->switchArmature();
        EXPECT_GE(visibleIndex(), 3);
    }
}

TEST_F(ArmatureManagerTest, KeepTalkingShowsTheTalkerEverySwitch) {
    makeCharacter();
    character->switchArmature();
    // A copy by value, so it keeps the counters as they were while the manager's own picker goes
    // on.
    const ArmaturePicker before = character->getPicker();
    character->setKeepTalking(true);
    for (int i = 0; i < 8; ++i) {
        character->switchArmature();
        EXPECT_EQ(visibleIndex(), 4);
        EXPECT_EQ(playing(), "000010");
    }
    EXPECT_EQ(character->getPicker().getOrdinaryCount(), before.getOrdinaryCount());
    EXPECT_EQ(character->getPicker().getCurrent(), before.getCurrent());
    EXPECT_EQ(character->getPicker().getVoiceCurrent(), before.getVoiceCurrent());
}

TEST_F(ArmatureManagerTest, EveryThirdPickOfTheSuggestionShowsTheTalker) {
    // Built by hand because makeCharacter would already make one switch with unscripted draws.
    character = std::make_shared<ArmatureManager>();
    for (const std::string& file : voicetest::characterFiles()) character->add(file, stage);
    character->setVoiceStart(3);
    // Voice start 3: each switch after the first four ordinary ones is a
    // voice pick (runs of one), and every voice pick draws 5.
    std::deque<int> draws = {0, 1, 0, 1, 1, 5, 0, 1, 5, 1, 1, 5, 0, 1, 5};
    // An ordinary pick takes one draw, its index. A voice pick takes two: the length of the next
    // ordinary run, then its index. So the first four switches use 0, 1, 0, 1 and the fifth uses
    // 1, 5. The constant 0 from the second source falls under the 70 in 100 that leave out voice
    // index 3.
    character->setRandom(
        [&draws](int, int) {
            int value = draws.front();
            draws.pop_front();
            return value;
        },
        [] { return 0L; });
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        character->switchArmature();
        shown.push_back(visibleIndex());
    }
    // The suggestion is drawn at switches 5, 7 and 9; the third time, index 4 shows in its place.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1, 5, 0, 5, 1, 4, 0}));
    // The fourth draw of 5 shows 5 again, and uses up the last two of the 15 draws.
    character->switchArmature();
    EXPECT_EQ(visibleIndex(), 5);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ArmatureManagerTest, SetsTooSmallForTheRulesKeepTheArmatureShown) {
    character = std::make_shared<ArmatureManager>();
    tin::test::LogCapture log;
    character->switchArmature();  // empty: nothing to do, nothing breaks
    EXPECT_TRUE(log.contains("no armatures", tin::LogLevel::Warn)) << log.joined();

    for (int i = 0; i < 3; ++i) character->add(voicetest::characterFiles()[i], stage);
    character->switchArmature();
    const int shown = visibleIndex();
    ASSERT_GE(shown, 0);
    Armature* armature = character->getArmatures()[shown];
    // Moves the animation off frame 0, so that a restart can be told from never having moved.
    director()->stepFrames(4);
    ASSERT_GT(armature->getAnimation()->getCurrentFrame(), 0.0f);
    character->setKeepTalking(true);  // there is no talker in a set of three
    // The talker's index 4 lies outside a set of three, so the armature shown stays; the manager
    // warns and plays it again from the start.
    character->switchArmature();
    EXPECT_EQ(visibleIndex(), shown);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getAnimation()->getCurrentFrame(), 0.0f);  // played again from the start
    EXPECT_TRUE(log.contains("keep talking", tin::LogLevel::Warn)) << log.joined();
}

}  // namespace
