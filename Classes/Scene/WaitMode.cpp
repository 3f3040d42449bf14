/*
 * Buffers the first finger's samples while it is undecided whether the gesture paints or zooms.
 * The one-shot timer and a long enough move both end in timeout(), which paints the buffer and
 * switches to painting; a second finger switches to zoom instead.
 */
#include "Scene/WaitMode.h"

#include <cmath>

#include "Scene/TouchGesture.h"
#include "Scene/TouchModeHost.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"

namespace {
const char* const kTimeoutKey = "WaitMode::timeout";
}

WaitMode::~WaitMode() {
    // The scheduled callback captures this object, so it must not outlive it.
    getScheduler()->unschedule(kTimeoutKey, this);
}

void WaitMode::start() {
    getScheduler()->schedule([this](float dt) { timeout(dt); }, this, 0.0f, 0, kDelay, false, kTimeoutKey);
}

void WaitMode::stop() {
    getScheduler()->unschedule(kTimeoutKey, this);
}

void WaitMode::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    BaseMode::onTouchesBegan(touches, event);
    const int fingers = m_scene->getFingerCount();
    if (fingers == 2) {
        TIN_LOG("enter to zoom");
        m_scene->switchMode(ModeZoom);
    } else if (fingers > 2) {
        m_scene->switchMode(ModeZoom);
    }
}

void WaitMode::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event*) {
    const tin::Touch* first = strokeTouch(touches);
    if (!first) return;
    const tin::Vec2 at = worldPosition(first->getLocation());
    const tin::Vec2 before = worldPosition(first->getPreviousLocation());
    m_scene->getPaints().push_back(TouchModeHost::Paint{at, before});
    m_scene->getGesture().strokeRan(at.distance(before));
    // Checked after the sample is buffered, so the move that crosses the limit is painted too.
    if (isOutOfRange(touches)) timeout(0.0f);
}

bool WaitMode::isOutOfRange(const std::vector<tin::Touch*>& touches) const {
    for (const tin::Touch* touch : touches) {
        const tin::Vec2 moved =
            worldPosition(touch->getLocation()) - worldPosition(touch->getStartLocation());
        // A move of (25, 16) sums to 41 and paints; (20, 20) sums to exactly 40 and keeps waiting.
        if (std::fabs(moved.x) + std::fabs(moved.y) > kRange) return true;
    }
    return false;
}

void WaitMode::timeout(float) {
    getScheduler()->unschedule(kTimeoutKey, this);
    // The buffered samples are painted before the switch, so they precede whatever the paint mode
    // draws.
    m_scene->paintPrevious();
    m_scene->switchMode(ModePaint);
}
