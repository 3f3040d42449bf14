#pragma once
// A cloud drifting over the colouring scene's decorations: it starts 0.2
// seconds after it is made and drifts back and forth for ever, each type at
// its own pace (a cloud of type 99 is back at its start every 20 seconds,
// one of type 100 every 21). Its tag holds its type.
#include <string>

#include "engine/scene/Sprite.h"

class CloudSprite : public tin::Sprite {
public:
    enum CloudType { CloudTypeSlow = 99, CloudTypeSlower = 100 };

    static constexpr float kStartDelay = 0.2f;

    // Null (logged) when the image cannot be loaded.
    static CloudSprite* create(const std::string& file, int type);

    bool initAnimation();
    void changeDirection(float dt);
};
