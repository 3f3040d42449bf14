// Any bytes as the settings file: nothing may crash; whatever it holds, the
// game's keys read as their types (a wrong type as the default), a change is
// written back, and the file written reads back with that change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Settings.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    tin::Settings* settings = tin::Settings::getInstance();
    fuzz::writeInput("writable/settings.plist", data, size);
    settings->reloadFromDisk();
    settings->getBoolForKey("UserDefaultKey_ViewIntro");
    settings->getFloatForKey("musicVolume", 0.8f);
    settings->getIntegerForKey("count");
    settings->getStringForKey("name");
    settings->setFloatForKey("soundVolume", 0.5f);
    if (!settings->flush()) return 0;  // a full disk, say: nothing to compare
    settings->reloadFromDisk();
    if (settings->getFloatForKey("soundVolume") != 0.5f) std::abort();
    return 0;
}
