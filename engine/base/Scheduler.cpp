/*
 * Steps per-frame callbacks and timers from one update() call. While that call runs, the main
 * vectors keep their size: removals only set a flag and additions wait in pending vectors, because
 * a callback may change the schedule while its own entry is executing. Once both passes are done,
 * flagged entries are erased and the pending ones merged. Pausing is kept apart from the entries,
 * as a set of target pointers that is looked up at each step.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

namespace tin {

namespace {
// Frame times are floats (1/60 s is not exact), so a 0.25 s timer would
// otherwise fire one frame late after fifteen 1/60 s frames.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::insertUpdate(UpdateEntry entry) {
    // upper_bound lands behind entries of equal priority, which keeps them in scheduling order:
    // adding 0 to priorities 0, 0, 5 inserts at index 2. The vector must stay sorted for this
    // search.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                                [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback) {
    // Must come before the unschedule below. Otherwise a target whose sole entry is being replaced
    // would look new, and `paused` would overwrite its current state.
    if (!hasEntries(target)) markPaused(target, paused);
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, std::move(callback), false};
    // Inserting now could move the entry whose callback is running.
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : m_updates)
        if (e.target == target) e.removed = true;
    // An entry scheduled earlier in this same frame may be cancelled before it ever joins the main
    // vector.
    for (auto& e : m_pendingUpdates)
        if (e.target == target) e.removed = true;
    // During update() the flag is enough; erasing here could destroy the very callback that is
    // executing.
    if (!m_updating) purgeRemoved();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto live = [target](const UpdateEntry& e) { return e.target == target && !e.removed; };
    return std::any_of(m_updates.begin(), m_updates.end(), live) ||
           std::any_of(m_pendingUpdates.begin(), m_pendingUpdates.end(), live);
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    TIN_ASSERT(callback != nullptr, "timer '%s' scheduled without a callback", key.c_str());
    // Returns before anything is changed, so an existing timer with this key survives the call.
    if (!callback) return;
    // Asked before the old timer is flagged, for the same reason as in scheduleUpdate().
    if (!hasEntries(target)) markPaused(target, paused);
    unschedule(key, target);
    // Negative intervals and delays become 0, and the delay phase is entered only for a positive
    // delay.
    Timer timer{target,
                key,
                std::move(callback),
                std::max(0.0f, interval),
                repeat,
                std::max(0.0f, delay),
                0.0f,
                0.0f,
                0u,
                delay > 0.0f,
                false};
    if (m_updating) {
        m_pendingTimers.push_back(std::move(timer));
    } else {
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key) {
    // Repeat 0 means one firing in all. Passing the current pause state back leaves it unchanged
    // even if the target has nothing scheduled.
    schedule(std::move(callback), target, 0.0f, 0, delay, isTargetPaused(target), key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : m_timers)
        if (t.target == target && t.key == key) t.removed = true;
    for (auto& t : m_pendingTimers)
        if (t.target == target && t.key == key) t.removed = true;
    if (!m_updating) purgeRemoved();
}

// Flagged timers count as gone although they may still be in the vector until the frame ends.
bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto live = [&](const Timer& t) { return t.target == target && t.key == key && !t.removed; };
    return std::any_of(m_timers.begin(), m_timers.end(), live) ||
           std::any_of(m_pendingTimers.begin(), m_pendingTimers.end(), live);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto& t : m_timers)
        if (t.target == target) t.removed = true;
    for (auto& t : m_pendingTimers)
        if (t.target == target) t.removed = true;
    // Targets are known by address alone, so a leftover mark would pause a later object created at
    // the same address.
    m_pausedTargets.erase(target);
    if (!m_updating) purgeRemoved();
}

// Timers go whatever their target, even one that owns a system-priority update. Paused marks are
// kept.
void Scheduler::unscheduleAll() {
    for (auto& e : m_updates)
        if (e.priority != PRIORITY_SYSTEM) e.removed = true;
    for (auto& e : m_pendingUpdates)
        if (e.priority != PRIORITY_SYSTEM) e.removed = true;
    for (auto& t : m_timers) t.removed = true;
    for (auto& t : m_pendingTimers) t.removed = true;
    if (!m_updating) purgeRemoved();
}

// Works without any entries, and pauses are not counted: one resume undoes several pauses.
void Scheduler::pauseTarget(void* target) {
    markPaused(target, true);
}
void Scheduler::resumeTarget(void* target) {
    markPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const {
    return m_pausedTargets.count(target) != 0;
}

void Scheduler::markPaused(void* target, bool paused) {
    if (paused) {
        m_pausedTargets.insert(target);
    } else {
        m_pausedTargets.erase(target);
    }
}

// Ignores flagged entries, so a target that has just unscheduled everything is treated as new and
// takes the `paused` argument of its next call.
bool Scheduler::hasEntries(void* target) const {
    auto isTarget = [target](const auto& e) { return e.target == target && !e.removed; };
    return std::any_of(m_updates.begin(), m_updates.end(), isTarget) ||
           std::any_of(m_pendingUpdates.begin(), m_pendingUpdates.end(), isTarget) ||
           std::any_of(m_timers.begin(), m_timers.end(), isTarget) ||
           std::any_of(m_pendingTimers.begin(), m_pendingTimers.end(), isTarget);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    // Touches no scheduler state, which is what lets other threads call it.
    MainQueue::getInstance()->post(std::move(fn));
}

void Scheduler::update(float dt) {
    TIN_ASSERT(!m_updating, "Scheduler::update re-entered");
    if (m_updating) return;
    dt *= m_timeScale;
    m_updating = true;
    runUpdates(dt);
    runTimers(dt);
    m_updating = false;
    // Purging first also drops pending entries cancelled in the same frame, so the merge moves
    // live ones only.
    purgeRemoved();
    mergePending();
}

void Scheduler::runUpdates(float dt) {
    // Entries are only marked while updating, never erased or inserted, so
    // indices stay valid even when a callback unschedules others.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& entry = m_updates[i];
        // Checked when the entry is reached, so an earlier callback can still pause or remove it
        // in this frame.
        if (entry.removed || isTargetPaused(entry.target)) continue;
        entry.callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = m_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        stepTimer(timer, dt);
    }
}

// Carries the remainder over so that timers do not drift. With interval 0.25 and frames of 0.1, it
// fires at 0.3 keeping 0.05, then at 0.5; the callbacks receive 0.3 and 0.2.
void Scheduler::stepTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    timer.sinceFired += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeTolerance < timer.delay) return;
        // Time beyond the delay counts towards the first interval: a delay of 1 reached at 1.1
        // leaves 0.1. The max() covers a delay that ended slightly early within the tolerance.
        timer.elapsed = std::max(0.0f, timer.elapsed - timer.delay);
        timer.waitingForDelay = false;
        fire(timer);
        // The firing may have been the last one, or the callback may have unscheduled the timer.
        if (timer.removed) return;
    }
    // Handled apart because the loop below would subtract nothing and never end.
    if (timer.interval <= 0.0f) {
        timer.elapsed = 0.0f;
        fire(timer);
        return;
    }
    // A long frame catches up: interval 0.1 and dt 0.35 fire three times, the first receiving 0.35
    // and the others 0. The flag is tested again each round, so a callback can stop the rest.
    while (!timer.removed && timer.elapsed + kTimeTolerance >= timer.interval) {
        timer.elapsed = std::max(0.0f, timer.elapsed - timer.interval);
        fire(timer);
    }
}

void Scheduler::fire(Timer& timer) {
    float since = timer.sinceFired;
    // Reset before the call, so firings within one frame do not report the same time twice.
    timer.sinceFired = 0.0f;
    ++timer.timesFired;
    // Count before calling: a callback that reschedules its own key must not
    // have its fresh timer cancelled by the count of the old one.
    bool last = timer.repeat != REPEAT_FOREVER && timer.timesFired > timer.repeat;
    if (last) timer.removed = true;
    timer.callback(since);
}

// remove_if keeps the survivors in order, which preserves both the priority sorting and the
// scheduling order. Must not run while callbacks are executing.
void Scheduler::purgeRemoved() {
    auto removedUpdate = [](const UpdateEntry& e) { return e.removed; };
    auto removedTimer = [](const Timer& t) { return t.removed; };
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), removedUpdate), m_updates.end());
    m_pendingUpdates.erase(std::remove_if(m_pendingUpdates.begin(), m_pendingUpdates.end(), removedUpdate),
                           m_pendingUpdates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), removedTimer), m_timers.end());
    m_pendingTimers.erase(std::remove_if(m_pendingTimers.begin(), m_pendingTimers.end(), removedTimer),
                          m_pendingTimers.end());
}

void Scheduler::mergePending() {
    std::vector<UpdateEntry> updates;
    updates.swap(m_pendingUpdates);
    // Inserted by priority, whereas timers have none and are simply appended in scheduling order.
    for (auto& e : updates) insertUpdate(std::move(e));
    for (auto& t : m_pendingTimers) m_timers.push_back(std::move(t));
    m_pendingTimers.clear();
}

}  // namespace tin
