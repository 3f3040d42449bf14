/*
 * Reads the modes' clock from the director's total running time.
 */
#include "Scene/TouchModeHost.h"

#include "engine/app/Director.h"

double TouchModeHost::now() {
    return tin::Director::getInstance()->getTotalTime();
}
