#pragma once
// What a child sees after saving, without reading: the gallery button (the
// same picture as the shelf's "My pictures" button) pops up in the top
// corner beside the save button, the picture flies from the dialog's sheet
// into it, shrinking, the button bounces as it takes it, a green tick pops
// onto its corner, and then it goes.
// The node removes itself when it is done.
#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace tin {
class Texture2D;
}

class SavedFlight : public tin::Node {
public:
    static constexpr const char* kName = "savedFlight";
    static constexpr const char* kButtonPicture = "choose-1/gallery.png";
    static constexpr const char* kTickPicture = "choose-1/saved-tick.png";
    static constexpr const char* kTickName = "savedTick";
    static constexpr float kFlightSeconds = 0.8f;
    // From the save to the node's end.
    static constexpr float kShownSeconds = 2.2f;

    // `picture` starts at world position `from` with world scale `fromScale`.
    static SavedFlight* create(tin::Texture2D* picture, const tin::Vec2& from, float fromScale);
    virtual bool init(tin::Texture2D* picture, const tin::Vec2& from, float fromScale);

    // Where the gallery button shows: left of the top-right save button.
    static tin::Vec2 buttonPosition();

private:
    void addTick(tin::Node* button);
};
