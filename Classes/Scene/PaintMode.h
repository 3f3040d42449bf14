#pragma once
// Painting live: every move of the stroke's finger is a segment of the
// stroke; a stamp brush places its stamp where a finger lifts. A second
// finger soon after the first (TouchGesture) takes the stroke back and
// zooms; a later one leaves the stroke going.
#include "Scene/BaseMode.h"

class PaintMode : public BaseMode {
public:
    using BaseMode::BaseMode;
    void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    void onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    // Stops the sparkle and the rainbow timer.
    void stop() override;
};
