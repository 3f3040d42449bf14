#pragma once
// The question the back key asks on the home scene: leave the game? Yes
// ends the application; no closes the dialog.
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class ExitLayer : public tin::Layer {
public:
    static constexpr const char* kName = "exitLayer";
    static constexpr const char* kLayout = "popup.json";

    static ExitLayer* create();
    bool init() override;

    void TouchDown(tin::Node* sender, tin::ui::TouchEventType type);
};
