/*
 * Shows one of two child layers, the shelf or the page browser, and swaps them when custom events
 * arrive. An end-turning event stores its numbers in m_handOver and starts a fade on a white
 * overlay; the swap runs in the middle of that fade, when the overlay is opaque. The way back to
 * the shelf has no fade and goes through the scheduler. The layer pointers do not keep a layer
 * alive, so each swap must clear or replace them when it removes one.
 */
#include "Scene/ChooseScene.h"

#include <string>

#include "AppManager.h"
#include "Model/AdsManager.h"
#include "Model/AsyncManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/BookNumber.h"
#include "Scene/PackLayer.h"
#include "Scene/PictureLayer.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/LayoutReader.h"

namespace {

// Both lie above the two layers, which are added without an order of their own. The burst is above
// the overlay, so the white does not cover it.
constexpr int kOverlayZ = 54;
constexpr int kParticleZ = 55;
constexpr float kBurstSeconds = 2.0f;

}  // namespace

ChooseScene* ChooseScene::create(bool showShelf, int pack, int count) {
    return tin::createAndInit<ChooseScene>(showShelf, pack, count);
}

ChooseScene::~ChooseScene() {
    // The listeners are not tied to a node and their callbacks capture this, so one left behind
    // would call into a destroyed scene.
    for (tin::EventListenerCustom* listener : m_listeners)
        getEventDispatcher()->removeEventListener(listener);
}

bool ChooseScene::init(bool showShelf, int pack, int count) {
    if (!Scene::init()) return false;
    if (showShelf) {
        // Read once and dropped: its pictures stay in the texture cache for the page browser.
        tin::ui::LayoutReader::widgetFromJsonFile("choose-2.json");
        AdsManager::getInstance()->showBanner();
        m_shelf = PackLayer::create();
        if (m_shelf) addChild(m_shelf);
    } else {
        AdsManager::getInstance()->showBanner();
        m_pageBrowser = PictureLayer::create(pack, count);
        if (m_pageBrowser) addChild(m_pageBrowser);
    }
    // Starts hidden at alpha 0. The fade's Show step makes it visible, and after the fade out it
    // stays visible at alpha 0.
    m_whiteOverlay = tin::LayerColor::create(tin::Color4B(255, 255, 255, 0));
    m_whiteOverlay->setVisible(false);
    addChild(m_whiteOverlay, kOverlayZ);
    listen();
    AsyncManager::getInstance()->add("Book1.ExportJson");
    return true;
}

void ChooseScene::listen() {
    tin::EventDispatcher* events = getEventDispatcher();
    m_listeners.push_back(events->addCustomEventListener(
        kEventStartTurning, [this](tin::EventCustom* event) { onEventStartTurning(event); }));
    m_listeners.push_back(events->addCustomEventListener(
        kEventEndTurning, [this](tin::EventCustom* event) { onEventEndTurning(event); }));
    m_listeners.push_back(events->addCustomEventListener(
        kEventFromPictureToPack, [this](tin::EventCustom* event) { onEventFromPictureToPack(event); }));
}

void ChooseScene::onEnterTransitionFinished() {
    Scene::onEnterTransitionFinished();
    AppManager* app = AppManager::getInstance();
    // beBack() must have been called before this point. It is tested first, so a scene that was
    // come back to leaves the first-launch flag as it is; otherwise a first launch shows only the
    // banner and clears the flag, and later arrivals ask for the cross ad.
    if (m_cameBack) {
        app->requestFullScreenAd(this, 10);
    } else if (!app->isFirstLaunchApp()) {
        app->requestCrossAd(this, 10);
    } else {
        app->setIsFirstLaunchApp(false);
        AdsManager::getInstance()->showBanner();
    }
}

void ChooseScene::onEventStartTurning(tin::EventCustom* event) {
    const char* data = static_cast<const char*>(event->getUserData());
    // A std::string must not be built from a null pointer, so missing user data becomes an empty
    // name.
    const std::string name = data ? data : "";
    const int pack = shelfBookPack(name);
    TIN_ASSERT(pack >= 0, "error");
    if (pack >= 0) {
        std::vector<std::string> pictures;
        PackManager::getInstance()->getLoadPath(pack, 1, pictures);
        AsyncManager::getInstance()->addImages(pictures);
    }
    // A second tap while a burst is running replaces it, so at most one burst is held.
    if (m_bookParticle) m_bookParticle->removeFromParent();
    m_bookParticle = tin::ParticleSystem::create("particle/book.plist");
    if (!m_bookParticle) return;
    m_bookParticle->setPosition(quickWinWidth() / 2, quickWinHeight() / 2);
    // Half the window's width either way from the middle lets particles start across the whole
    // width, within 50 units above or below the centre line.
    m_bookParticle->setPosVar(tin::Vec2(quickWinWidth() / 2, 50));
    addChild(m_bookParticle, kParticleZ);
    tin::ParticleSystem* burst = m_bookParticle;
    burst->runAction(
        tin::Sequence::create(tin::DelayTime::create(kBurstSeconds), tin::CallFunc::create([this, burst] {
                                  // After another tap the member names the newer burst, which must
                                  // stay; the captured pointer tells the two apart.
                                  if (m_bookParticle == burst) m_bookParticle = nullptr;
                                  burst->removeFromParent();
                              })));
}

void ChooseScene::onEventEndTurning(tin::EventCustom* event) {
    const int* numbers = static_cast<const int*>(event->getUserData());
    if (!numbers) {
        TIN_LOGE("choose", "%s without its numbers is ignored", kEventEndTurning);
        return;
    }
    // Copied now because the swap runs 0.4 + 0.5 = 0.9 seconds later, when the sender's array may
    // be gone. The third number is not read.
    m_handOver = {numbers[0], numbers[1]};
    // A repeated event starts the fade over; a swap still waiting in the old sequence is dropped
    // with it.
    m_whiteOverlay->stopAllActions();
    m_whiteOverlay->runAction(
        tin::Sequence::create({tin::DelayTime::create(0.4f), tin::Show::create(), tin::FadeIn::create(0.5f),
                               tin::CallFunc::create([this] { swapShelfForPageBrowser(); }),
                               tin::FadeOut::create(0.5f), tin::DelayTime::create(0.1f)}));
}

void ChooseScene::swapShelfForPageBrowser() {
    TIN_LOGI("choose", "%d, %d", m_handOver[0], m_handOver[1]);
    if (m_pageBrowser) m_pageBrowser->removeFromParent();
    m_pageBrowser = PictureLayer::create(m_handOver[0], m_handOver[1]);
    if (m_pageBrowser) addChild(m_pageBrowser);
    if (m_shelf) m_shelf->removeFromParent();
    m_shelf = nullptr;
}

void ChooseScene::onEventFromPictureToPack(tin::EventCustom*) {
    // The interval of 0 lets the sender finish its own code before the swap removes it.
    scheduleOnce([this](float dt) { onScheduleFromPictureToPack(dt); }, 0.0f, "fromPictureToPack");
}

void ChooseScene::onScheduleFromPictureToPack(float) {
    // A burst still running would otherwise play on over the new shelf.
    if (m_bookParticle) m_bookParticle->removeFromParent();
    m_bookParticle = nullptr;
    if (m_pageBrowser) m_pageBrowser->removeFromParent();
    m_pageBrowser = nullptr;
    if (m_shelf) m_shelf->removeFromParent();
    m_shelf = PackLayer::create();
    if (m_shelf) addChild(m_shelf);
}
