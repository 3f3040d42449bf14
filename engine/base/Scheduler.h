#pragma once
// Time-driven callbacks of the main loop.
//
// Each frame the Director calls update(dt), which runs, in this order:
//   1. the per-frame updates, lowest priority value first (equal priorities in
//      the order they were scheduled); the ActionManager is one of them, at
//      PRIORITY_SYSTEM, so actions step before any game update;
//   2. the timers (callbacks with an interval, a repeat count and a delay), in
//      the order they were scheduled.
// Targets are plain pointers (a Node passes itself); a paused target's updates
// and timers neither run nor count time. Anything scheduled while update() is
// running starts with the next frame; anything unscheduled while it is running
// never runs again, not even later in the same frame.
//
// Main thread only, except performFunctionInMainThread.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace tin {

using SchedulerFunc = std::function<void(float)>;

class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;
    // A repeat count that never runs out.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler() override;

    // Advances every unpaused update and timer by dt seconds (scaled by the
    // time scale).
    void update(float dt);

    // Per-frame update of `target`; one per target (scheduling again replaces
    // the earlier one). `paused` pauses the whole target when it has nothing
    // scheduled yet.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Timer `key` of `target`: fires first after `delay` (or, without delay,
    // after `interval`), then every `interval` seconds, repeat + 1 times in all
    // (REPEAT_FOREVER: until unscheduled). An interval of 0 fires every frame.
    // The callback receives the time since it last fired. Scheduling a key the
    // target already has replaces that timer and restarts its clock.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Fires every `interval` seconds until unscheduled.
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key);
    // Fires once, `delay` seconds from now.
    void scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Removes the target's update and timers and forgets its paused state.
    void unscheduleAllForTarget(void* target);
    // Removes everything except the system-priority updates (the action
    // manager keeps running).
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // 1 is real time; 0.5 runs updates and timers at half speed.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Any thread: runs `fn` on the main loop at the start of the next frame
    // (through the MainQueue).
    void performFunctionInMainThread(std::function<void()> fn);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        SchedulerFunc callback;
        bool removed;
    };
    struct Timer {
        void* target;
        std::string key;
        SchedulerFunc callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        float sinceFired;
        unsigned timesFired;
        bool waitingForDelay;
        bool removed;
    };

    void insertUpdate(UpdateEntry entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void stepTimer(Timer& timer, float dt);
    void fire(Timer& timer);
    void mergePending();
    void purgeRemoved();
    void markPaused(void* target, bool paused);
    bool hasEntries(void* target) const;

    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<Timer> m_timers;
    std::vector<Timer> m_pendingTimers;
    std::unordered_set<void*> m_pausedTargets;
    float m_timeScale = 1.0f;
    bool m_updating = false;
};

}  // namespace tin
