#pragma once
// The on/off slider of the settings dialog: a track shown while off, a track
// shown while on and a knob that glides to the left or right third of the
// on track. A touch that ends inside the on track flips the switch; the new
// state reaches the switch action when the knob arrives (0.2 s later), or at
// once when set without animation.
#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class Switch : public tin::Layer {
public:
    static Switch* create();
    bool init() override;

    void setOffBackground(const std::string& file);
    void setOnBackground(const std::string& file);
    void setSlider(const std::string& file);
    void setSwitchAction(std::function<void(bool)> action);

    void on(bool animated);
    void off(bool animated);
    // Shows the track of the current state and reports the state to the action.
    void callback();

    bool isOn() const { return m_isOn; }
    tin::Sprite* getOffBackground() const { return m_offBackground; }
    tin::Sprite* getOnBackground() const { return m_onBackground; }
    tin::Sprite* getSlider() const { return m_slider; }

private:
    // Replaces the sprite of one role; `failure` is logged when `file` gives none.
    void replaceSprite(tin::Sprite** field, const std::string& file, const char* failure);
    bool spritesPresent() const;
    void moveKnob(bool on, bool animated);
    void registerTouch();

    tin::Sprite* m_offBackground = nullptr;
    tin::Sprite* m_onBackground = nullptr;
    tin::Sprite* m_slider = nullptr;
    bool m_isOn = false;
    std::function<void(bool)> m_switchAction;
};
