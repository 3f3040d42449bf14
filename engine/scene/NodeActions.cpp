// The node's side of actions: everything forwards to the ActionManager,
// which keeps the actions per target and steps them every frame.
#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionManager.h"

namespace tin {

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

}  // namespace tin
