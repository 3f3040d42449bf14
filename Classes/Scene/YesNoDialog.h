#pragma once
// A two-answer question over the running scene, drawn by the layout
// "popup.json": its buttons "reset" and "continue" answer it. A tap on
// either (on the ended touch phase) plays the default sound, hides the
// banner and calls the answer's handler. The exit and the continue-or-reset
// dialogs are such questions.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class YesNoDialog : public tin::Layer {
public:
    static constexpr const char* kLayout = "popup.json";

    void TouchDown(tin::Node* sender, tin::ui::TouchEventType type);

protected:
    // The layer named `name` with the layout and its two buttons wired, and
    // the banner shown. False only when the layer cannot be initialised; a
    // layout that cannot be read leaves the dialog empty (the reader logs why).
    bool initDialog(const std::string& name);

    virtual void onResetButton() = 0;
    virtual void onContinueButton() = 0;
};
