/*
 * Builds the title screen from a layout and a set of armature animations, then turns touches,
 * animation events and the back key into dialogs and scene changes. init() has to find the logo
 * button before the logo's animation can be hung on it; the end of that animation sets
 * m_logoReady, which lets onButton() play the wobble. Settings and more games pass the parental
 * gate first. The shelf's files are queued by a scheduled check that waits for the first frame and
 * then removes itself.
 */
#include "Scene/HomeScene.h"

#include "AppManager.h"
#include "Model/AdsManager.h"
#include "Model/AsyncManager.h"
#include "Model/TNUtils.h"
#include "Scene/ExitLayer.h"
#include "Scene/GatedServices.h"
#include "Scene/ParentalGate.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNavigation.h"
#include "Scene/SettingLayer.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Button.h"

using tin::ui::TouchEventType;

namespace {

// The intro of the logo's animation ends here; later rounds start from it.
constexpr int kLogoLoopFrame = 60;
constexpr const char* kPreloadKey = "HomeScene::preloadShelf";

// What the book shelf shows first, in the order it needs it.
void preloadShelf() {
    for (const char* path :
         {"animation/Model01.png", "animation/Model02.png", "choose-1.json", "Choose_1.ExportJson",
          "Book0.png", "Book1.png", "Book2.png", "Book3.png", "Book4.png", "Book5.png", "Book6.png"}) {
        AsyncManager::getInstance()->add(path);
    }
}

}  // namespace

void HomeScene::decodeAhead() {
    AsyncManager::getInstance()->add(kLayout);
    AsyncManager::getInstance()->add(kArmatureSheet);
}

HomeScene* HomeScene::create() {
    return tin::createAndInit<HomeScene>();
}

bool HomeScene::init() {
    if (!Scene::init()) return false;
    tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    // Without a layout the scene still opens, with music and back key but no buttons or title
    // animations; m_logoButton and m_logoArmature then stay null.
    if (root) {
        auto handler = [this](tin::Node* sender, TouchEventType type) { onButton(sender, type); };
        m_logoButton = quickButton("logo", root, handler);
        quickButton("setting", root, handler);
        quickButton("monkey", root, handler);
    }
    tin::ArmatureDataManager* armatures = tin::ArmatureDataManager::getInstance();
    // The shelf does the reverse in PackLayer::init(): it drops Home's data and queues this file.
    armatures->removeArmatureFileInfo("Choose_2.ExportJson");
    // Has to come before addTitleAnimations(), which asks for its animations by the name "Home".
    armatures->addArmatureFileInfo(kArmatureFile);
    if (root) addTitleAnimations(root);
    listenForBackKey();
    preloadShelfAfterFirstFrame();
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
    AdsManager::getInstance()->hideBanner();
    return true;
}

void HomeScene::addTitleAnimations(tin::Node* root) {
    // In a 960 x 640 window this gives (480, 320) + (12, -15) = (492, 305), and the part with its
    // own offset of (2, -3) lands at (494, 302).
    const tin::Vec2 centre = tin::Vec2(quickWinWidth() / 2, quickWinHeight() / 2) + tin::Vec2(12, -15);
    const struct {
        int index;
        tin::Vec2 at;
        int z;
    } parts[] = {{5, centre, 0},
                 {4, centre, 41},
                 {2, centre + tin::Vec2(2, -3), 41},
                 {0, centre, 41},
                 {1, centre, 41}};
    // Part 5 has z 0 and the others 41, so it is drawn behind them. A part that cannot be made is
    // left out and the rest still appear.
    for (const auto& part : parts) {
        if (tin::Armature* armature = quickGetAnimation(part.index, "Home", part.at))
            root->addChild(armature, part.z);
    }
    if (!m_logoButton) return;
    // This position is in the button's space, not the window's, because the animation becomes the
    // button's child and so moves with it.
    m_logoArmature = quickGetAnimation(3, "Home", tin::Vec2(220, 105));
    if (!m_logoArmature) return;
    m_logoButton->addChild(m_logoArmature, 41);
    m_logoArmature->getAnimation()->setMovementEventCallFunc(
        [this](tin::Armature* armature, tin::MovementEventType type, const std::string& id) {
            onMovementEvent(armature, type, id);
        });
}

// Counted from the frame the scene is made in: the next frame is its first.
void HomeScene::preloadShelfAfterFirstFrame() {
    // Made in frame 100, the check below does nothing while the counter reads 100 or 101 and
    // starts the preload at 102.
    const uint64_t madeIn = tin::Director::getInstance()->getTotalFrames();
    schedule(
        [this, madeIn](float) {
            if (tin::Director::getInstance()->getTotalFrames() <= madeIn + 1) return;
            // The check is scheduled to repeat; removing it here makes the preload happen once.
            unschedule(kPreloadKey);
            preloadShelf();
        },
        kPreloadKey);
}

void HomeScene::listenForBackKey() {
    auto* listener = tin::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](tin::KeyCode key, tin::Event*) {
        if (key == tin::KeyCode::Back) onBackKey();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void HomeScene::onBackKey() {
    // An open settings dialog goes first, so one press never closes it and opens the exit dialog
    // as well. With the exit dialog already up neither branch applies, and the key does nothing
    // here.
    if (tin::Node* setting = getChildByName(SettingLayer::kName)) {
        removeChild(setting, true);
    } else if (!getChildByName(ExitLayer::kName)) {
        if (ExitLayer* exit = ExitLayer::create()) addChild(exit, 1);
    }
}

void HomeScene::onEnterTransitionFinished() {
    Scene::onEnterTransitionFinished();
    // beBack() can only be called on a finished scene, after init() has run, so the flag is read
    // here. A title screen that was not opened from the shelf asks for no cross ad.
    if (m_cameBack) AppManager::getInstance()->requestCrossAd(this, 10);
}

void HomeScene::onMovementEvent(tin::Armature* armature, tin::MovementEventType type, const std::string&) {
    if (armature != m_logoArmature || type != tin::MovementEventType::COMPLETE) return;
    // Each later end of the animation comes through here again, so the part from frame 60 repeats
    // for as long as the scene lives and the intro is seen once.
    m_logoArmature->getAnimation()->gotoAndPlay(kLogoLoopFrame);
    m_logoReady = true;
}

void HomeScene::onButton(tin::Node* sender, TouchEventType touchType) {
    const std::string& name = sender->getName();
    // The moves add up to zero: (5, -5) and (-5, -5) give (0, -10), then (10, 10) leads to (10,
    // 0), and the last pair, (-5, -5) and (-5, 5), brings it back to (0, 0). Until the intro has
    // ended a press does nothing, but the release still opens the shelf.
    if (touchType == TouchEventType::Began && name == "logo" && m_logoReady && m_logoArmature) {
        // A small wobble that ends where it started.
        m_logoArmature->runAction(
            tin::Sequence::create(tin::Spawn::create(tin::MoveBy::create(0.8f, tin::Vec2(5, -5)),
                                                     tin::MoveBy::create(0.8f, tin::Vec2(-5, -5))),
                                  tin::MoveBy::create(1.5f, tin::Vec2(10, 10)),
                                  tin::Spawn::create(tin::MoveBy::create(1.2f, tin::Vec2(-5, -5)),
                                                     tin::MoveBy::create(1.2f, tin::Vec2(-5, 5)))));
        return;
    }
    // Sounds and navigation wait for the release, so a touch that is cancelled has no effect.
    if (touchType != TouchEventType::Ended) return;
    if (name == "setting") {
        AudioHelper::getInstance()->playSound("sfx/sfx_pop.mp3", false);
    } else {
        AudioHelper::getInstance()->playDefaultSound();
    }
    if (name == "logo") {
        openShelf();
    } else if (name == "setting") {
        settingAction();
    } else if (name == "monkey") {
        moreAction();
    }
}

// The settings can turn the parental gate off, so they are behind it too.
void HomeScene::settingAction() {
    // The body runs only after the gate is passed, so the dialog may appear well after
    // settingAction() has returned.
    ParentalGate::ask(this, [this] {
        SettingLayer* setting = SettingLayer::create();
        if (!setting) return;
        setting->setPosition(0, 0);
        // Added directly to the scene, which is where onBackKey() looks for the dialog by name.
        addChild(setting);
    });
}

void HomeScene::moreAction() {
    GatedServices::showMoreGame(this);
}
