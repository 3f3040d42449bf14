// The home scene and its two dialogs: the back key's order (settings dialog
// first, then one exit dialog, then nothing), the logo, the exit dialog's
// answers, and the settings switches against the stored volumes.
#include <gtest/gtest.h>

#include "Scene/ChooseScene.h"
#include "Scene/ExitLayer.h"
#include "Scene/HomeScene.h"
#include "Scene/SettingLayer.h"
#include "Widget/TNSwitch.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/MainQueue.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "shell/SceneFixture.h"
#include "support/LogCapture.h"

namespace {

using Op = tin::AudioCall::Op;

// Works the home scene through taps and back keys and reads the outcome from the running scene's
// children, the played sounds, the texture cache and the stored volumes. The settings open only
// behind the parental gate, so tests tap "setting" and call passGate before they look for the
// dialog. Reading the played effects empties their record, and some calls are made only for that.
// Time is stepped by hand, so intros, wobbles and gliding knobs need explicit waits.
class HomeSceneTest : public shelltest::SceneFixture {
protected:
    int childrenNamed(const std::string& name) {
        int n = 0;
        // The comparison adds 0 or 1. Counting, unlike a search by name, also reveals a second
        // dialog of the same name.
        for (tin::Node* child : running()->getChildren()) n += child->getName() == name;
        return n;
    }
    // A tap on the switch's track, in its own space.
    void tapSwitch(Switch* control) { tap(centreOf(control->getOnBackground())); }
};

TEST_F(HomeSceneTest, BackKeyClosesTheSettingsThenOpensOneExitDialog) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "setting");
    passGate();
    ASSERT_EQ(childrenNamed("settingLayer"), 1);
    // Only the first sound matters here, but the call also empties the record for the silent back
    // key below.
    EXPECT_EQ(effectsPlayed().front(), "sfx/sfx_pop.mp3");

    backKey();
    frames(1);
    EXPECT_EQ(childrenNamed("settingLayer"), 0);
    EXPECT_EQ(childrenNamed("exitLayer"), 0);
    EXPECT_TRUE(effectsPlayed().empty()) << "closing by the back key makes no click";

    backKey();
    frames(1);
    EXPECT_EQ(childrenNamed("exitLayer"), 1);
    // With the exit dialog already open, another back key must neither stack a second one nor
    // close the first.
    backKey();
    frames(1);
    EXPECT_EQ(childrenNamed("exitLayer"), 1);
    EXPECT_EQ(running(), home);
}

TEST_F(HomeSceneTest, ExitDialogNoClosesItYesEndsTheApplication) {
    HomeScene* home = run(HomeScene::create());
    backKey();
    frames(1);
    auto* exit = dynamic_cast<ExitLayer*>(home->getChildByName("exitLayer"));
    ASSERT_NE(exit, nullptr);
    // The continue-or-reset layout, showing the yes/no question.
    auto* yes = tin::ui::seekWidget<tin::ui::Button>(exit, "reset");
    auto* no = tin::ui::seekWidget<tin::ui::Button>(exit, "continue");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // Only part of the path is compared, so the folder in front of it may vary.
    EXPECT_NE(yes->getNormalFile().find("popup/yes.png"), std::string::npos);
    EXPECT_NE(no->getNormalFile().find("popup/no.png"), std::string::npos);

    tap(centreOf(no));
    EXPECT_EQ(childrenNamed("exitLayer"), 0);
    EXPECT_FALSE(tin::Director::getInstance()->hasEnded());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});

    backKey();
    frames(1);
    // This is a new dialog. The earlier pointer belongs to the one closed by "no" and must not be
    // used again.
    exit = dynamic_cast<ExitLayer*>(home->getChildByName("exitLayer"));
    ASSERT_NE(exit, nullptr);
    tap(centreOf(tin::ui::seekWidgetByName(exit, "reset")));
    frames(1);
    EXPECT_TRUE(tin::Director::getInstance()->hasEnded());
}

TEST_F(HomeSceneTest, WhileADialogIsOpenTheHomeButtonsTakeNoTouches) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "setting");
    passGate();
    effectsPlayed();
    // The tap lands on the logo's own centre, so only the dialog above can keep the button from
    // getting it.
    tap(centreOf(home->getLogoButton()));
    frames(1);
    EXPECT_EQ(running(), home) << "the logo under the settings dialog opened the shelf";
    // The first key closes the settings and the second opens the exit dialog, so the next tap
    // meets a different cover.
    backKey();
    backKey();
    frames(1);
    tap(centreOf(home->getLogoButton()));
    frames(1);
    EXPECT_EQ(running(), home) << "the logo under the exit dialog opened the shelf";
}

// The shelf's pictures are not loaded before the home's first frame is
// drawn (nothing that frame shows waits for them), and from the next one on
// they load in the background.
TEST_F(HomeSceneTest, TheShelfsPicturesLoadAfterTheFirstFrame) {
    tin::TextureCache* cache = tin::TextureCache::getInstance();
    cache->purge();
    const std::string book = tin::TextureCache::fullPathFor("Book0.png");
    // The file must be found first, or the check that its texture is not loaded yet would prove
    // nothing.
    ASSERT_FALSE(book.empty());
    run(HomeScene::create());  // its first frame
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_EQ(cache->getTextureForKey(book), nullptr);
    frames(1);
    // Loads are now waiting, so the frame has queued them instead of decoding the pictures itself.
    EXPECT_GT(cache->getPendingAsyncCount(), 0u);
    // A decoded picture is handed over through the main queue: the wait sees it arrive, and the
    // next frame puts its texture in the cache.
    ASSERT_TRUE(tin::MainQueue::getInstance()->waitForWork(20));
    frames(1);
    EXPECT_NE(cache->getTextureForKey(book), nullptr);
}

// The picture decoded ahead of the home (while a launch makes the GL context)
// is the sprite sheet its animations show: were the animation file to name
// another sheet, the launch would decode a picture for nothing.
TEST_F(HomeSceneTest, ThePictureDecodedAheadIsTheSheetTheAnimationsShow) {
    // Registered afresh: the sheet is loaded again, not left from a test before.
    tin::ArmatureDataManager::getInstance()->removeArmatureFileInfo(HomeScene::kArmatureFile);
    // Sprite frames refer to their texture, so they are dropped along with it and the armature's
    // registration. Anything left could hide which sheet is really loaded.
    tin::SpriteFrameCache::getInstance()->removeSpriteFrames();
    tin::TextureCache::getInstance()->purge();
    HomeScene* home = run(HomeScene::create());
    tin::Texture2D* sheet = tin::TextureCache::getInstance()->getTextureForKey(
        tin::TextureCache::fullPathFor(HomeScene::kArmatureSheet));
    ASSERT_NE(sheet, nullptr);
    tin::Armature* logo = home->getLogoArmature();
    ASSERT_NE(logo, nullptr);
    int shown = 0;
    for (tin::Bone* bone : logo->getBones()) {
        auto* sprite = dynamic_cast<tin::Sprite*>(bone->getCurrentDisplay());
        // Bones that show nothing, or something other than a sprite, have no texture to compare.
        if (!sprite) continue;
        EXPECT_EQ(sprite->getTexture(), sheet) << bone->getBoneData().name;
        ++shown;
    }
    // Without this count, a logo that showed no sprite at all would pass the loop unchecked.
    EXPECT_GT(shown, 0);
}

TEST_F(HomeSceneTest, LogoOpensTheShelfEvenBeforeItsIntroEnded) {
    HomeScene* home = run(HomeScene::create());
    ASSERT_NE(home->getLogoArmature(), nullptr);
    // Makes sure that the press below really falls within the intro.
    EXPECT_FALSE(home->isLogoReady());
    tin::ui::Button* logo = home->getLogoButton();
    press(centreOf(logo));
    frames(1);
    // The wobble runs as an action on the armature, so a count of zero shows that the press
    // started none. The release still opens the shelf.
    EXPECT_EQ(home->getLogoArmature()->getNumberOfRunningActions(), 0u) << "no wobble before the intro ended";
    release(centreOf(logo));
    frames(1);
    auto* choose = dynamic_cast<ChooseScene*>(running());
    ASSERT_NE(choose, nullptr);
    EXPECT_NE(choose->getShelf(), nullptr);
    EXPECT_EQ(choose->getPageBrowser(), nullptr);
}

TEST_F(HomeSceneTest, AfterItsIntroTheLogoWobblesAndComesBackToItsPlace) {
    HomeScene* home = run(HomeScene::create());
    // 120 frames at 24 a second take 5 s, and the 0.2 s on top makes sure the end has been passed.
    seconds(120 / 24.0f + 0.2f);  // the logo's whole first run
    ASSERT_TRUE(home->isLogoReady());
    tin::Armature* armature = home->getLogoArmature();
    // Taken only after the intro, when the logo is at rest, as it is the place the wobble must
    // return to.
    const tin::Vec2 start = armature->getPosition();
    press(centreOf(home->getLogoButton()));
    seconds(1.0f);
    EXPECT_NE(armature->getPosition(), start);
    // Four seconds after the press, with the finger still down, the wobble has run out. The
    // position may differ by a thousandth, because it is the result of adding up small steps.
    seconds(3.0f);
    EXPECT_NEAR(armature->getPosition().x, start.x, 1e-3);
    EXPECT_NEAR(armature->getPosition().y, start.y, 1e-3);
    // Ends the touch still being held without letting it count as a tap on the logo.
    tin::Director::getInstance()->getTouchInput()->cancelAll();
}

TEST_F(HomeSceneTest, ComingBackFromTheShelfKeepsTheMusicPlaying) {
    run(HomeScene::create());
    ASSERT_EQ(sound()->callsOf(Op::PlayMusic).size(), 1u);
    HomeScene* again = HomeScene::create();
    // Called before the scene runs, so that it already knows it is a return when it decides about
    // the music.
    again->beBack();
    tin::Director::getInstance()->replaceScene(again);
    frames(2);
    // Still the one start from the first home. Together with the missing stop, this shows that the
    // music ran on without a break.
    EXPECT_EQ(sound()->callsOf(Op::PlayMusic).size(), 1u);
    EXPECT_TRUE(sound()->callsOf(Op::StopMusic).empty());
}

TEST_F(HomeSceneTest, MusicSwitchedOffStaysOffAcrossDialogsAndRestarts) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "setting");
    passGate();
    auto* setting = dynamic_cast<SettingLayer*>(home->getChildByName("settingLayer"));
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(setting->getMusicSwitch()->isOn());
    tapSwitch(setting->getMusicSwitch());
    seconds(0.3f);  // the knob glides, then the switch reports
    EXPECT_EQ(AudioHelper::getInstance()->getMusicVolume(), 0.0f);
    EXPECT_FALSE(tin::SoundEngine::getInstance()->isBackgroundMusicPlaying());

    tapWidget(setting, "back");
    frames(1);
    tapWidget(home, "setting");
    passGate();
    // A new dialog with new switches, so the off position can only come from the stored volume.
    setting = dynamic_cast<SettingLayer*>(home->getChildByName("settingLayer"));
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->getMusicSwitch()->isOn());

    // The reset stands for the end of the application. The Director then needs its GL context and
    // the fixed step of 1/60 s again before a scene can run and the waits count properly.
    tin::Director::getInstance()->reset();
    tin::Director::getInstance()->setGLContext(context);
    tin::Director::getInstance()->setSteppedMode(1.0f / 60.0f);
    restart();
    home = run(HomeScene::create());
    // Music that is switched off is not started at all, rather than played at volume zero.
    EXPECT_TRUE(sound()->callsOf(Op::PlayMusic).empty());
    tapWidget(home, "setting");
    passGate();
    setting = dynamic_cast<SettingLayer*>(home->getChildByName("settingLayer"));
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->getMusicSwitch()->isOn());
    // The untouched sound switch is still on, so the two volumes are stored apart from each other.
    EXPECT_TRUE(setting->getSoundSwitch()->isOn());
}

TEST_F(HomeSceneTest, SoundSwitchClicksOnlyWhenSwitchedOn) {
    HomeScene* home = run(HomeScene::create());
    tapWidget(home, "setting");
    passGate();
    auto* setting = dynamic_cast<SettingLayer*>(home->getChildByName("settingLayer"));
    ASSERT_NE(setting, nullptr);
    // Drops the sounds made by opening the settings, leaving only those of the switch.
    effectsPlayed();
    tapSwitch(setting->getSoundSwitch());
    seconds(0.3f);
    EXPECT_EQ(AudioHelper::getInstance()->getSoundVolume(), 0.0f);
    // The volume is already zero when the switch reports, and no click is even asked for.
    EXPECT_TRUE(effectsPlayed().empty());
    tapSwitch(setting->getSoundSwitch());
    seconds(0.3f);
    // Switching on sets the default volume, and the click that follows can be heard at it.
    EXPECT_EQ(AudioHelper::getInstance()->getSoundVolume(), AudioHelper::kDefaultVolume);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick});
}

}  // namespace

namespace {

TEST_F(HomeSceneTest, TheMonkeyAsksTheDeviceForTheMakersOtherGames) {
    HomeScene* home = run(HomeScene::create());
    tin::test::LogCapture log;
    tapWidget(home, "monkey");
    // The click and the spoken request for a grown-up come while the gate is still waiting, before
    // anything is asked of the device.
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{AudioHelper::kDefaultClick, "interactive/sound_askgrownup.mp3"}));
    passGate();
    // The request is seen through the log, and the home scene keeps running because nothing in the
    // game itself changes.
    EXPECT_TRUE(log.contains("showMoreGame"));
    EXPECT_EQ(running(), home);
}

}  // namespace
