/*
 * Runs an inner action again and again on one target. The finite form is driven by update(t) and
 * finds its place from the passes completed and the pass length; the endless form is driven by
 * step(dt) and feeds the time left over from one pass into the next. Calls into the inner action
 * can change runId(), and where that is checked the method returns at once, leaving the newer
 * state alone.
 */
#include "engine/scene/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tin {

namespace {
// A frame this many passes long is a stall (or a pass far too short for the
// frame rate); the rest of it is dropped rather than spent in one frame.
constexpr unsigned kMaxPassesPerStep = 10000;
}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        TIN_LOGW("tin", "action: repeat of a null action");
        return false;
    }
    m_inner.reset(action);
    m_times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    // A null reverse is passed up here, so create never sees it.
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero passes the inner action is not started, and neither update nor stop touches it.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last pass update has already stopped the inner action. Raising the count to
    // m_times makes a repeated stop skip it too.
    if (m_completed < m_times) m_inner->stop();
    m_completed = m_times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!m_target) return;
    const double pass = m_inner->getDuration();
    const double now = t >= 1.0f ? m_duration : static_cast<double>(t) * m_duration;
    const unsigned id = runId();
    while (m_completed < m_times) {
        const double passStart = pass * m_completed;
        // With three passes of 2 s and t = 0.75, now is 4.5: the passes starting at 0 and 2 are
        // completed and the third gets (4.5 - 4) / 2 = 0.25. At t = 1 the remaining passes are
        // completed whatever the rounding.
        if (t < 1.0f && now + kActionTimeEpsilon < passStart + pass) {
            // A pass may be ended up to the epsilon early, which makes now - passStart slightly
            // negative for the next one; hence the clamp.
            m_inner->update(static_cast<float>(std::max(0.0, (now - passStart) / pass)));
            return;
        }
        m_inner->update(1.0f);
        if (runId() != id) return;
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
            if (runId() != id) return;
        }
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAndInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        TIN_LOGW("tin", "action: repeat for ever of a null action");
        return false;
    }
    m_inner.reset(action);
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = m_inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // Stop the inner action only while it still has a target.
    if (m_inner->getTarget()) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    const unsigned id = runId();
    m_inner->step(dt);
    if (runId() != id) return;
    for (unsigned passes = 0; m_inner->isDone(); ++passes) {
        // Read this before the restart. An elapsed time of 1.2 s in a 0.5 s pass leaves 0.7 s for
        // the next pass.
        double surplus = static_cast<double>(m_inner->getElapsed()) - m_inner->getDuration();
        m_inner->stop();
        ++m_completed;
        m_inner->startWithTarget(m_target);
        // A pass of no length would be done again at once, so the fresh one waits for the next
        // frame.
        if (m_inner->getDuration() <= kActionTimeEpsilon || surplus <= kActionTimeEpsilon) return;
        if (passes >= kMaxPassesPerStep) {
            TIN_LOGW("tin", "action: a repeated action of %f s cannot keep up; time dropped",
                     m_inner->getDuration());
            return;
        }
        m_inner->step(static_cast<float>(surplus));
        if (runId() != id) return;
    }
}

}  // namespace tin
