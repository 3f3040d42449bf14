#pragma once
// A two-answer question over the running scene, drawn by the layout
// "popup.json": its buttons "reset" and "continue" answer it. A tap on
// either (on the ended touch phase) plays the default sound, hides the
// banner and calls the answer's handler. The exit, delete and
// continue-or-reset dialogs are such questions. In every one the answer
// that goes on with what the child asked (the green tick) is on the right.

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class YesNoDialog : public tin::Layer {
public:
    static constexpr const char* kLayout = "popup.json";
    static constexpr const char* kContinue = "continue";
    static constexpr const char* kReset = "reset";

    void TouchDown(tin::Node* sender, tin::ui::TouchEventType type);

protected:
    // The layer named `name` with the layout and its two buttons wired, the
    // button `goOn` ("continue" or "reset") on the right, and the banner
    // shown. False only when the layer cannot be initialised; a layout that
    // cannot be read leaves the dialog empty (the reader logs why).
    bool initDialog(const std::string& name, const std::string& goOn = kContinue);

    virtual void onResetButton() = 0;
    virtual void onContinueButton() = 0;
};
