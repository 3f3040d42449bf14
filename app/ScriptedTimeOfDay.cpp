/*
 * Gives TalkManager a clock whose hour is always 10, other fields zero.
 */
#include "ScriptedTimeOfDay.h"

#include <ctime>

#include "Widget/TalkManager.h"

void useScriptedTimeOfDay() {
    TalkManager::setLocalClock([] {
        std::tm morning{};
        morning.tm_hour = 10;
        return morning;
    });
}
