/*
 * Builds the shared services on first use and registers the action manager with the scheduler, so
 * stepping the scheduler also advances the actions.
 */
#include "engine/scene/SceneServices.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/actions/ActionManager.h"

namespace tin {

SceneServices* SceneServices::getInstance() {
    static SceneServices* services = new SceneServices();
    return services;
}

SceneServices::SceneServices()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()) {
    // A local copy lets the lambda capture the pointer itself, not this.
    ActionManager* manager = m_actionManager;
    m_scheduler->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false,
                                [manager](float dt) { manager->update(dt); });
}

}  // namespace tin
