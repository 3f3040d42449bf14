#pragma once
// A phone shows a toast as a short line of text in a dark rounded box near
// the bottom of the screen for a couple of seconds; on the desktop this
// draws the same over the running scene. The runner hands it to
// DesktopDeviceServices::setToastHandler.
#include <string>

namespace tin {

class DesktopToastView {
public:
    static constexpr const char* kNodeName = "desktopToast";
    static constexpr float kShownSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;
    // The toast of a save that failed also shows a sign: the save button's
    // picture crossed out.
    static constexpr const char* kNotSavedMessage = "Save failed!";
    static constexpr const char* kSignName = "notSavedSign";
    static constexpr const char* kSignPicture = "rq/save.png";
    static constexpr const char* kSignCross = "save/close.png";

    // Shows `message` over the running scene (replacing a toast still shown);
    // nothing without a running scene.
    static void show(const std::string& message);
};

}  // namespace tin
