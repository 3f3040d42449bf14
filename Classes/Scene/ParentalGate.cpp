/*
 * Keeps a map of the fingers on the screen and measures how long they form a valid hold. Each
 * touch event updates the map and calls fingersChanged, which decides whether the hold stands and
 * zeroes the time when it does not. The frame update adds time only while it stands and ends in
 * passed. The lit lamps are derived from that time. Both passed and close take the gate off its
 * parent, but only passed runs the waiting action.
 */
#include "Scene/ParentalGate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/BackKey.h"
#include "Widget/UITools.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/base/Touch.h"
#include "engine/platform/Settings.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kHoldPicture = "gate/hold.png";
const char* const kHeldPicture = "gate/hold-on.png";
const char* const kLampOff = "gate/lamp-off.png";
const char* const kLampOn = "gate/lamp-on.png";

}  // namespace

bool ParentalGate::isEnabled() {
    return tin::Settings::getInstance()->getBoolForKey(kEnabledKey, true);
}

void ParentalGate::setEnabled(bool on) {
    tin::Settings::getInstance()->setBoolForKey(kEnabledKey, on);
    tin::Settings::getInstance()->flush();
}

ParentalGate* ParentalGate::ask(tin::Node* parent, std::function<void()> pass) {
    if (!isEnabled()) {
        if (pass) pass();
        return nullptr;
    }
    // Checked after the switch, so with the gate off the action runs even without a parent.
    if (!parent) return nullptr;
    // The open gate keeps the action it was made with; the new `pass` is dropped.
    if (auto* open = dynamic_cast<ParentalGate*>(parent->getChildByName(kName))) return open;
    ParentalGate* gate = create(std::move(pass));
    if (gate) parent->addChild(gate, kZOrder);
    return gate;
}

ParentalGate* ParentalGate::create(std::function<void()> pass) {
    return tin::createAndInit<ParentalGate>(std::move(pass));
}

bool ParentalGate::init(std::function<void()> pass) {
    if (!Layer::init()) return false;
    setName(kName);
    m_pass = std::move(pass);
    m_root = addLayout(this, kLayout, LayoutFit::CentreDesignArea);
    if (!m_root) return false;
    for (int i = 0; i < 2; ++i)
        m_holds[i] = tin::ui::seekWidget<tin::ui::ImageView>(m_root, "hold-" + std::to_string(i + 1));
    for (int i = 0; i < kLamps; ++i)
        m_lamps[i] = tin::ui::seekWidget<tin::ui::ImageView>(m_root, "lamp-" + std::to_string(i + 1));
    // Both hand buttons are required because fingersChanged uses them without a null check; a
    // missing lamp is tolerated, since showHold skips it.
    if (!m_holds[0] || !m_holds[1]) {
        TIN_LOGE("gate", "%s has no hold-1 and hold-2: no gate", kLayout);
        return false;
    }
    quickButton("close", m_root, [this](tin::Node*, tin::ui::TouchEventType type) {
        if (type != tin::ui::TouchEventType::Ended) return;
        // The sound comes before close, which may release the gate.
        AudioHelper::getInstance()->playDefaultSound();
        close();
    });
    listenForFingers();
    listenForBackKey(this, [this] { close(); });
    scheduleUpdate();
    AudioHelper::getInstance()->playSound(kVoice, false);
    return true;
}

void ParentalGate::listenForFingers() {
    auto* listener = tin::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tin::Touch* touch, tin::Event*) {
        m_fingers[touch->getId()] = touch->getLocation();
        fingersChanged();
        // Claiming every touch is what brings its later moves and its end here, and lets the
        // listener swallow it.
        return true;
    };
    listener->onTouchMoved = [this](tin::Touch* touch, tin::Event*) {
        m_fingers[touch->getId()] = touch->getLocation();
        fingersChanged();
    };
    // A cancelled touch must leave the map like a lifted one; a stale entry would count as a
    // finger in every later hold.
    auto lifted = [this](tin::Touch* touch, tin::Event*) {
        m_fingers.erase(touch->getId());
        fingersChanged();
    };
    listener->onTouchEnded = lifted;
    listener->onTouchCancelled = lifted;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Holding means exactly two fingers, one on each hand button; anything else
// starts the count again.
void ParentalGate::fingersChanged() {
    bool on[2] = {false, false};
    int placed = 0;
    for (const auto& finger : m_fingers) {
        // A button counts once: with two fingers on the first one, the second finger finds it
        // taken, `placed` stays 1 and there is no hold.
        for (int i = 0; i < 2; ++i) {
            if (!on[i] && m_holds[i]->hitTest(finger.second)) {
                on[i] = true;
                ++placed;
                break;
            }
        }
    }
    const bool holding = m_fingers.size() == 2 && placed == 2;
    // Zeroed before showHold below, so the lamps go out in the same call.
    if (!holding) m_held = 0.0f;
    m_holding = holding;
    for (int i = 0; i < 2; ++i) {
        // This runs on every finger move, so a texture is loaded only when the button's state
        // changes.
        if (on[i] == m_pressed[i]) continue;
        m_pressed[i] = on[i];
        m_holds[i]->loadTexture(on[i] ? kHeldPicture : kHoldPicture);
    }
    showHold();
}

int ParentalGate::getLitLamps() const {
    // One lamp stands for 3.0 / 3 = 1 second, so 2.4 seconds held gives 2; the minimum keeps the
    // count within the lamps.
    return std::min(kLamps, static_cast<int>(m_held / (kHoldSeconds / kLamps)));
}

void ParentalGate::showHold() {
    const int lit = getLitLamps();
    if (lit == m_shownLamps) return;
    m_shownLamps = lit;
    for (int i = 0; i < kLamps; ++i) {
        if (m_lamps[i]) m_lamps[i]->loadTexture(i < lit ? kLampOn : kLampOff);
    }
}

void ParentalGate::update(float dt) {
    if (!m_holding) return;
    const int before = getLitLamps();
    m_held += dt;
    if (m_held >= kHoldSeconds) {
        passed();
        // Nothing of the gate may be touched after passed, which can drop its last reference.
        return;
    }
    if (getLitLamps() != before) {
        showHold();
        AudioHelper::getInstance()->playSound("sfx/sfx_pop.mp3", false);
    }
}

void ParentalGate::passed() {
    TIN_LOGI("gate", "passed");
    // The action is moved out and the member cleared, so it cannot run twice. `keep` holds the
    // gate alive through its own removal. The action runs last, when the parent no longer has a
    // child of this name, so it can ask for a new gate there.
    std::function<void()> pass = std::move(m_pass);
    m_pass = nullptr;
    tin::RefPtr<ParentalGate> keep(this);
    removeFromParentAndCleanup(true);
    AudioHelper::getInstance()->playSound("sfx/sfx_select.mp3", false);
    if (pass) pass();
}

void ParentalGate::close() {
    TIN_LOGI("gate", "closed");
    m_pass = nullptr;
    removeFromParentAndCleanup(true);
}
