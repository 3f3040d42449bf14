#pragma once
// Idle: no finger is down. One finger coming down is buffered and waits;
// two or more start zooming.
#include "Scene/BaseMode.h"

class NoneMode : public BaseMode {
public:
    using BaseMode::BaseMode;
    void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    // Stops the sparkle and the rainbow timer.
    void start() override;
};
