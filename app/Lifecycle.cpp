#include "Lifecycle.h"

#include "engine/base/Director.h"
#include "engine/base/TouchInput.h"

void enterBackground() {
    tin::Director* director = tin::Director::getInstance();
    // Fingers cannot stay down across a trip to the background.
    director->getTouchInput()->cancelAll();
    director->stopAnimation();
}

void enterForeground() {
    tin::Director::getInstance()->startAnimation();
}
