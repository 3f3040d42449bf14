#pragma once
// One finger is down and not painting yet: its samples are buffered until
// 0.25 seconds have passed or it has moved more than 40 units (then the
// buffer is painted and painting goes on live); a second finger in the
// meantime turns the gesture into zoom and the buffer is dropped.
#include "Scene/BaseMode.h"

class WaitMode : public BaseMode {
public:
    static constexpr float kDelay = 0.25f;
    // |dx| + |dy| from the touch-down point, strictly more than this paints.
    static constexpr float kRange = 40.0f;

    using BaseMode::BaseMode;
    ~WaitMode() override;
    void onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    void onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event) override;
    // Schedules the timeout.
    void start() override;
    // Cancels it.
    void stop() override;

    void timeout(float dt);
    bool isOutOfRange(const std::vector<tin::Touch*>& touches) const;
};
