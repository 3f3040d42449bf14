/*
 * A two-state slider built from three sprites, with one boolean as its state. Taps, on() and off()
 * all end in moveKnob(), which records the new state first and then places or glides the knob.
 * callback() closes each change by showing the matching track and passing the state on. If a
 * picture is missing, state changes are refused, because the knob's target is measured from the on
 * track.
 */
#include "TNSwitch.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/base/Touch.h"
#include "engine/scene/actions/ActionInstant.h"
#include "engine/scene/actions/EaseActions.h"
#include "engine/scene/actions/MoveActions.h"
#include "engine/scene/actions/Sequence.h"

using namespace tin;

Switch* Switch::create() {
    return createAndInit<Switch>();
}

bool Switch::init() {
    if (!Layer::init()) return false;
    setOffBackground("setting/close.png");
    setOnBackground("setting/open.png");
    setSlider("setting/icon.png");
    // A new switch starts on. No action can be set yet, so this only places the knob and shows the
    // track; an action set later is not told the starting state.
    on(false);
    setAnchorPoint(Vec2::ZERO);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(m_onBackground ? m_onBackground->getContentSize() : Size::ZERO);
    registerTouch();
    return true;
}

void Switch::registerTouch() {
    auto* listener = EventListenerTouchOneByOne::create();
    // onTouchBegan accepts touches anywhere on the screen, so swallowing them would starve the
    // nodes below. Whether the switch was hit is decided when the touch ends.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (!m_onBackground) return;
        // The track's bounding box is in the coordinates of its parent, this switch, so the touch
        // is brought into the same space.
        Vec2 p = convertToNodeSpace(touch->getLocation());
        if (!m_onBackground->getBoundingBox().containsPoint(p)) return;
        if (m_isOn) {
            off(true);
        } else {
            on(true);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Switch::replaceSprite(Sprite** field, const std::string& file, const char* failure) {
    if (*field) (*field)->removeFromParent();
    *field = Sprite::create(file);
    // After a failed load the field stays null and the old sprite is gone; moveKnob() then does
    // nothing until a later load succeeds.
    if (!*field) {
        TIN_LOGW("TNSwitch", "%s", failure);
        return;
    }
    addChild(*field);
}

void Switch::setOffBackground(const std::string& file) {
    replaceSprite(&m_offBackground, file, "WARNING: Switch off background create failed!");
}

void Switch::setOnBackground(const std::string& file) {
    replaceSprite(&m_onBackground, file, "WARNING: Switch on background create failed!");
}

void Switch::setSlider(const std::string& file) {
    replaceSprite(&m_slider, file, "WARNING: Switch slider background create failed!");
}

void Switch::setSwitchAction(std::function<void(bool)> action) {
    m_switchAction = std::move(action);
}

bool Switch::spritesPresent() const {
    TIN_ASSERT(m_offBackground, "Switch off background can not be null");
    TIN_ASSERT(m_onBackground, "Switch on background can not be null");
    TIN_ASSERT(m_slider, "Switch slider background can not be null");
    return m_offBackground && m_onBackground && m_slider;
}

void Switch::on(bool animated) {
    moveKnob(true, animated);
}

void Switch::off(bool animated) {
    moveKnob(false, animated);
}

void Switch::moveKnob(bool on, bool animated) {
    // Without its pictures the switch has nothing to move or show.
    if (!spritesPresent()) return;
    // Set before the glide, so isOn() is ahead of the action. A tap to on and another 0.1 s later
    // to off give two reports, both false.
    m_isOn = on;
    // With a track 90 wide at x 0, the knob goes to x 30 for on and -30 for off.
    float third = m_onBackground->getContentSize().width / 3;
    Vec2 target(m_onBackground->getPositionX() + (on ? third : -third), m_onBackground->getPositionY());
    if (!animated) {
        m_slider->setPosition(target);
        callback();
        return;
    }
    // Each tap runs its own glide; the state read at its end is the latest one.
    m_slider->runAction(Sequence::create(EaseInOut::create(MoveTo::create(0.2f, target), 2.0f),
                                         CallFunc::create([this] { callback(); })));
}

void Switch::callback() {
    if (m_onBackground) m_onBackground->setVisible(m_isOn);
    if (m_offBackground) m_offBackground->setVisible(!m_isOn);
    if (m_switchAction) m_switchAction(m_isOn);
}
