// The Director's action manager, stepped by the scheduler before every other
// update of the frame.
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

#if __has_include("engine/actions/ActionManager.h")
#include "engine/actions/ActionManager.h"

namespace tin {
void Director::createActionManager() {
    m_actionManager = new ActionManager();
    ActionManager* manager = m_actionManager;
    m_scheduler->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false,
                                [manager](float dt) { manager->update(dt); });
}
}  // namespace tin

#else

namespace tin {
// Built without engine/actions: there is nothing to step.
void Director::createActionManager() {
    m_actionManager = nullptr;
}
}  // namespace tin

#endif
