// The Director's action manager, stepped by the scheduler before every other
// update of the frame.
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/actions/ActionManager.h"

namespace tin {

void Director::createActionManager() {
    // Lives as long as the Director (for the whole process).
    m_actionManager = new ActionManager();
    ActionManager* manager = m_actionManager;
    m_scheduler->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false,
                                [manager](float dt) { manager->update(dt); });
}

}  // namespace tin
