/*
 * Steps the actions of many nodes from one update call. Each node with actions has an entry, owned
 * by m_entries in order of arrival and looked up through m_byTarget. An action may remove others
 * while it is being stepped, so removal only empties a slot while m_updating is set; compact
 * closes the holes afterwards and deletes entries left with nothing. The stepping loops go by
 * index because running actions may append to both lists.
 */
#include "engine/scene/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

namespace tin {

// A node's running actions. A removed action leaves a null slot while the
// manager is stepping, so positions stay valid; compact() drops the holes
// and empty entries afterwards.
struct ActionManager::Entry {
    Node* target = nullptr;
    bool paused = false;
    std::vector<Action*> actions;

    // Counts filled slots only; during an update the size of the vector includes holes.
    size_t live() const {
        return static_cast<size_t>(
            std::count_if(actions.begin(), actions.end(), [](Action* a) { return a; }));
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        TIN_LOGW("tin", "action manager: null %s ignored", action ? "target" : "action");
        return;
    }
    // The target is set from start to stop, so the inner action of a running ease is refused here
    // as well.
    if (action->getTarget()) {
        TIN_LOGW("tin", "action manager: the action is already running; not added again");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        // Entries are allocated one by one, so the pointers in m_byTarget and in a running
        // stepEntry stay valid when m_entries grows.
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_byTarget[target] = entry;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

// Stops and releases the action in slot `index`, leaving a hole while
// stepping and closing it otherwise.
void ActionManager::drop(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (!action) return;
    // Emptied before the action is stopped and released: either call may run code that comes back
    // to the manager, which must find a hole here and not release the action a second time.
    entry->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::detach(Entry* entry, size_t index) {
    drop(entry, index);
    // Outside an update this deletes the entry if its last action has gone, so a caller must not
    // use the entry afterwards.
    if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry* entry = m_entries[i].get();
        for (size_t j = 0; j < entry->actions.size(); ++j) drop(entry, j);
    }
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t j = 0; j < entry->actions.size(); ++j) drop(entry, j);
    if (!m_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target outlives stop(), so an action that was stopped directly can still be
    // found and released. For one that was never started it is null, which matches no entry.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) detach(entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t j = 0; j < entry->actions.size(); ++j) {
        if (entry->actions[j] && entry->actions[j]->getTag() == tag) {
            detach(entry, j);
            // The walk has to end here, since detach may have deleted the entry.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    const bool wasUpdating = m_updating;
    m_updating = true;  // keep slots in place while walking them
    for (size_t j = 0; j < entry->actions.size(); ++j) {
        if (entry->actions[j] && entry->actions[j]->getTag() == tag) detach(entry, j);
    }
    // Put back, not simply cleared: when an action calls this during update, the outer loop still
    // relies on its slots staying in place and compacts later.
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    return entry ? entry->live() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : m_entries) count += entry->live();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::stepEntry(Entry* entry, float dt) {
    // Actions run from inside this loop are appended; they wait for the
    // next frame.
    const size_t count = entry->actions.size();
    // The paused flag is read again for each slot, so an action that pauses its own node holds
    // back those after it in the same frame.
    for (size_t j = 0; j < count && !entry->paused; ++j) {
        Action* action = entry->actions[j];
        if (!action) continue;
        // If the action is removed during its step, drop gives up the manager's reference; this
        // one keeps the object alive until the checks below are done.
        RefPtr<Action> hold(action);
        action->step(dt);
        // A slot that no longer holds the action means it was removed during its step. With slots
        // A and B, a finished A leaves a hole at 0 and B is still stepped at 1; compact then moves
        // B to 0.
        if (entry->actions[j] == action && action->isDone()) detach(entry, j);
    }
}

void ActionManager::update(float dt) {
    // A nested pass would clear m_updating and compact the lists while the outer loop is still
    // walking them.
    if (m_updating) {
        TIN_LOGW("tin", "action manager: update called from inside an update; ignored");
        return;
    }
    m_updating = true;
    // Taken once, so nodes that get their first action during this pass wait for the next frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = m_entries[i].get();
        // An entry with nothing but holes may belong to a node that has already been destroyed, so
        // it is skipped before its target is touched.
        if (entry->paused || entry->live() == 0) continue;
        // The node may lose its last owner during its own actions (RemoveSelf,
        // a callback that drops it); it goes only after they returned.
        RefPtr<Node> holdTarget(entry->target);
        stepEntry(entry, dt);
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    for (auto& entry : m_entries) {
        auto& actions = entry->actions;
        // std::remove keeps the remaining actions in the order they were added.
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
    auto empty = [](const std::unique_ptr<Entry>& entry) { return entry->actions.empty(); };
    // The map is cleaned first, while the entries holding its keys still exist. The paused flag
    // goes with the entry, so the node's next addAction sets it afresh.
    for (auto& entry : m_entries) {
        if (empty(entry)) m_byTarget.erase(entry->target);
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), empty), m_entries.end());
}

}  // namespace tin
