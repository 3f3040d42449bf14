// The desktop and headless runners answer the game's device services
// themselves (the browser build links platform/web's answer instead).
#include "DesktopDeviceServices.h"

namespace {
DeviceServices* s_instance = nullptr;
}

DeviceServices* DeviceServices::getInstance() {
    if (!s_instance) s_instance = new tin::DesktopDeviceServices();
    return s_instance;
}
