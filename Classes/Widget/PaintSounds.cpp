#include "Widget/PaintSounds.h"

#include "Widget/AudioHelper.h"
#include "engine/app/Director.h"

namespace {

// When the last stroke sound began; the clock restarts with a new Director
// run (tests), which a time later than now tells.
double s_lastStroke = -1.0;
// A stroke began that is not heard yet.
bool s_pending = false;

void playStroke() {
    s_pending = false;
    const double now = tin::Director::getInstance()->getTotalTime();
    if (s_lastStroke >= 0.0 && now >= s_lastStroke && now - s_lastStroke < PaintSounds::kStrokeGap) return;
    if (AudioHelper::getInstance()->playSound(PaintSounds::kStroke, false) != 0) s_lastStroke = now;
}

}  // namespace

void PaintSounds::strokeBegan(bool sure) {
    s_pending = true;
    if (sure) playStroke();
}

void PaintSounds::strokeRan(bool sure) {
    if (s_pending && sure) playStroke();
}

void PaintSounds::strokeEnded() {
    if (s_pending) playStroke();
}

void PaintSounds::strokeTakenBack() {
    s_pending = false;
}

void PaintSounds::filled() {
    AudioHelper::getInstance()->playSound(kFill, false);
}
