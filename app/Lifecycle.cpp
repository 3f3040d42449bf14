#include "Lifecycle.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/TouchInput.h"

namespace {
bool g_inBackground = false;
}

void enterBackground() {
    if (g_inBackground) return;
    g_inBackground = true;
    // Fingers cannot stay down across a trip to the background.
    tin::Director::getInstance()->getTouchInput()->cancelAll();
    if (tin::Application* app = tin::Application::getRunning()) app->onEnterBackground();
}

void enterForeground() {
    if (!g_inBackground) return;
    g_inBackground = false;
    if (tin::Application* app = tin::Application::getRunning()) app->onEnterForeground();
}

bool isInBackground() {
    return g_inBackground;
}
