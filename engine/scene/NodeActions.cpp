// The node's side of actions: everything forwards to the ActionManager,
// which keeps the actions per target and steps them every frame.
#include "engine/scene/Node.h"

#if __has_include("engine/actions/ActionManager.h")
#include "engine/actions/ActionManager.h"
#define TIN_HAVE_ACTION_MANAGER 1
#else
#include "engine/base/Log.h"
#define TIN_HAVE_ACTION_MANAGER 0
#endif

namespace tin {

#if TIN_HAVE_ACTION_MANAGER

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::pauseActions() {
    m_actionManager->pauseTarget(this);
}

void Node::resumeActions() {
    m_actionManager->resumeTarget(this);
}

#else

// Until engine/actions is part of the build a node runs no actions.
Action* Node::runAction(Action* action) {
    TIN_LOGE("node", "runAction: the engine was built without the action manager");
    return action;
}
void Node::stopAllActions() {}
void Node::stopAction(Action*) {}
void Node::stopActionByTag(int) {}
Action* Node::getActionByTag(int) const {
    return nullptr;
}
size_t Node::getNumberOfRunningActions() const {
    return 0;
}
void Node::pauseActions() {}
void Node::resumeActions() {}

#endif

}  // namespace tin
