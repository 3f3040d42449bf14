#pragma once
// Painting live: every move of the first finger is a segment of the stroke;
// a stamp brush places its stamp where a finger lifts.
#include "Scene/BaseMode.h"

class PaintMode : public BaseMode {
public:
    using BaseMode::BaseMode;
    void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    void onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    // Stops the sparkle and the rainbow timer.
    void stop() override;
};
