/*
 * Runs the settings dialog from opening to closing. init loads the layout, puts three switches at
 * its placeholders in their stored state, connects each to its handler, blocks the touches behind
 * and shows the banner. The handlers apply a change at once, so there is nothing to save on
 * closing. backAction undoes what init set up and takes the layer off its parent.
 */
#include "Scene/SettingLayer.h"

#include <cfloat>

#include "Model/AdsManager.h"
#include "Scene/ParentalGate.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/TNSwitch.h"
#include "Widget/UITools.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

SettingLayer* SettingLayer::create() {
    return tin::createAndInit<SettingLayer>();
}

SettingLayer::~SettingLayer() {
    getEventDispatcher()->removeEventListenersForTarget(this);
}

bool SettingLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    tin::ui::Widget* root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (root) {
        quickButton("back", root,
                    [this](tin::Node* sender, tin::ui::TouchEventType type) { backAction(sender, type); });
        if (tin::ui::Widget* popup = tin::ui::seekWidgetByName(root, "popup")) {
            AudioHelper* audio = AudioHelper::getInstance();
            // Any volume above zero, give or take float noise, shows as on. The switches stay null
            // when the layout has no popup, so the getters can return null.
            m_musicSwitch = addSwitch(popup, root, "close", audio->getMusicVolume() > FLT_EPSILON);
            if (m_musicSwitch) m_musicSwitch->setSwitchAction([this](bool on) { bgmOn(on); });
            m_soundSwitch = addSwitch(popup, root, "close-1", audio->getSoundVolume() > FLT_EPSILON);
            if (m_soundSwitch) m_soundSwitch->setSwitchAction([this](bool on) { sfxOn(on); });
            m_gateSwitch = addSwitch(popup, root, "close-2", ParentalGate::isEnabled());
            if (m_gateSwitch) m_gateSwitch->setSwitchAction([this](bool on) { gateOn(on); });
        }
    }
    swallowTouches();
    AdsManager::getInstance()->showBanner();
    return true;
}

Switch* SettingLayer::addSwitch(tin::Node* popup, tin::ui::Widget* root, const char* placeholder, bool on) {
    Switch* control = Switch::create();
    if (!control) return nullptr;
    // The placeholder's position is used unchanged for a child of popup, so the placeholder has to
    // be a direct child of popup in the layout.
    if (tin::ui::Widget* place = tin::ui::seekWidgetByName(root, placeholder))
        control->setPosition(place->getPosition());
    // The state is set before the action, so opening the dialog changes nothing.
    if (on) {
        control->on(false);
    } else {
        control->off(false);
    }
    popup->addChild(control);
    return control;
}

void SettingLayer::swallowTouches() {
    auto* listener = tin::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the nodes behind the
    // dialog.
    listener->onTouchBegan = [](tin::Touch*, tin::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void SettingLayer::backAction(tin::Node*, tin::ui::TouchEventType type) {
    // The handler is called for every phase of a touch; acting only on its end closes the dialog
    // once per tap.
    if (type != tin::ui::TouchEventType::Ended) return;
    AudioHelper::getInstance()->playDefaultSound();
    AdsManager::getInstance()->hideBanner();
    getEventDispatcher()->removeEventListenersForTarget(this);
    // Must stay last: the parent may hold the only reference, so this object can be gone
    // afterwards.
    removeFromParentAndCleanup(true);
}

void SettingLayer::bgmOn(bool on) {
    AudioHelper::getInstance()->switchMusic(on);
    AudioHelper::getInstance()->playMusic("bg/bg_1.mp3", true);
}

void SettingLayer::sfxOn(bool on) {
    // Switched first, so the click that follows is played under the new setting.
    AudioHelper::getInstance()->switchSound(on);
    AudioHelper::getInstance()->playDefaultSound();
}

// Turning the gate off is itself behind the gate: a child who slid the
// switch sees it slide back unless a grown-up answers.
void SettingLayer::gateOn(bool on) {
    AudioHelper::getInstance()->playDefaultSound();
    // Only switching off a gate that is enabled has to be asked for; the other cases are stored
    // directly.
    if (on || !ParentalGate::isEnabled()) {
        ParentalGate::setEnabled(on);
        return;
    }
    ParentalGate::ask(
        this, [] { ParentalGate::setEnabled(false); },
        [this] {
            // The setting was never changed on this path, so only the switch has to go back.
            if (m_gateSwitch) m_gateSwitch->on(true);
        });
}
