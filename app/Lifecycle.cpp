/*
 * Keeps one flag that filters repeated calls; it changes before the application is told, so
 * isInBackground already gives the new state inside the callbacks, and it changes even when no
 * application is running.
 */
#include "Lifecycle.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/TouchInput.h"

namespace {
bool s_inBackground = false;
}

void enterBackground() {
    if (s_inBackground) return;
    s_inBackground = true;
    // Fingers cannot stay down across a trip to the background.
    tin::Director::getInstance()->getTouchInput()->cancelAll();
    if (tin::Application* app = tin::Application::getRunning()) app->onEnterBackground();
}

void enterForeground() {
    if (!s_inBackground) return;
    s_inBackground = false;
    if (tin::Application* app = tin::Application::getRunning()) app->onEnterForeground();
}

bool isInBackground() {
    return s_inBackground;
}
