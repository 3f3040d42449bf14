#pragma once
// The settings dialog of the home scene: switches for music and sound
// effects, that show the stored volumes when the dialog opens and change
// them through AudioHelper, and one for the parental gate (a grown-up
// passed the gate to get here). While it is open it takes every touch.
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class Switch;

class SettingLayer : public tin::Layer {
public:
    static constexpr const char* kName = "settingLayer";
    static constexpr const char* kLayout = "setting.json";

    static SettingLayer* create();
    bool init() override;
    ~SettingLayer() override;

    void backAction(tin::Node* sender, tin::ui::TouchEventType type);
    void bgmOn(bool on);
    void sfxOn(bool on);
    // The switch of the parental gate (placeholder "close-2").
    void gateOn(bool on);

    Switch* getMusicSwitch() const { return m_musicSwitch; }
    Switch* getSoundSwitch() const { return m_soundSwitch; }
    Switch* getGateSwitch() const { return m_gateSwitch; }

private:
    // A switch at the place of `placeholder` below `popup`, showing `on`.
    Switch* addSwitch(tin::Node* popup, tin::ui::Widget* root, const char* placeholder, bool on);
    void swallowTouches();

    Switch* m_musicSwitch = nullptr;
    Switch* m_soundSwitch = nullptr;
    Switch* m_gateSwitch = nullptr;
};
