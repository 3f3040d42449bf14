#pragma once
// What every node reaches without knowing the Director above it: the
// scheduler, the action manager, the event dispatcher, the design size and
// the game clock. They live on this floor, made on first use and never
// destroyed (nodes in static caches reach them in their destructors); the
// Director (engine/app) drives them each frame and keeps the design size
// and the clock up to date. Main thread only.
#include "engine/base/Math.h"

namespace tin {

class ActionManager;
class EventDispatcher;
class Scheduler;

class SceneServices {
public:
    static SceneServices* getInstance();

    Scheduler* getScheduler() const { return m_scheduler; }
    // Stepped by the scheduler before every other update of the frame.
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    // The window in design units (Scene and Layer take it as their size).
    const Size& getDesignSize() const { return m_designSize; }
    void setDesignSize(const Size& size) { m_designSize = size; }
    // The sum of all frames' dt so far.
    double getTotalTime() const { return m_totalTime; }
    void setTotalTime(double seconds) { m_totalTime = seconds; }

private:
    SceneServices();
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;
    Size m_designSize{960, 640};
    double m_totalTime = 0.0;
};

}  // namespace tin
