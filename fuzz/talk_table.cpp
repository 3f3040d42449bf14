// Any bytes as the talk table (the voice lines and their lengths): nothing
// may crash or hang; every length the table keeps is a finite time that is
// not negative, and the character can greet and say its random lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Widget/TalkManager.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Ref.h"
#include "support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    static bool silent = [] {
        tin::SoundEngine::getInstance()->useBackend(tin::AudioBackendKind::Silent);
        return true;
    }();
    (void)silent;
    fuzz::writeInput("config/talk.csv", data, size);
    TalkManager* talk = TalkManager::getTalkManger();
    talk->setRandom([](int low, int high) { return low + (high - low) / 2; });
    for (const TalkManager::TalkKey& key : talk->getKeys()) {
        if (!std::isfinite(key.time) || key.time < 0) std::abort();
        talk->getSoundTime(key.name);
    }
    talk->initIntro(nullptr);
    talk->startTiming();
    for (int i = 0; i < 40; ++i) {
        talk->playTalk();
        talk->update(0.5f);
    }
    talk->clear();
    tin::AutoreleasePool::getInstance()->clear();
    return 0;
}
