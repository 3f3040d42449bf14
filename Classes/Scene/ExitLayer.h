#pragma once
// The question the back key asks on the home scene: leave the game? Yes
// ends the application; no closes the dialog. It is the continue-or-reset
// layout with its pictures swapped: "reset" shows yes, "continue" no.
#include "Scene/YesNoDialog.h"

class ExitLayer : public YesNoDialog {
public:
    static constexpr const char* kName = "exitLayer";

    static ExitLayer* create();
    bool init() override;

protected:
    void onResetButton() override;
    void onContinueButton() override;
};
