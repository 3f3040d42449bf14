#pragma once
// Runs the actions of every node. The Scheduler calls update(dt) once per
// frame; nodes reach the manager through runAction / stopAction / pause /
// resume and their clean-up.
//
// The manager retains each action while it runs and keeps a node's actions
// in the order they were added; nodes are stepped in the order their first
// action arrived. It does not retain the nodes: a node's clean-up or
// destructor removes its actions. While one node's actions are stepped the
// node and the action being stepped are held, so an action may stop itself,
// stop every action of its node, remove the node (RemoveSelf) or run new
// actions from inside its own update. Actions added during update() start
// stepping at the next frame.
#include <memory>
#include <unordered_map>
#include <vector>

namespace tin {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no
    // running actions yet (otherwise the target keeps its paused state). An
    // action that is already running is refused (logged).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of `target` with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;
    // Stops the action in slot `index` and leaves a hole there.
    void drop(Entry* entry, size_t index);
    // drop(), then compact() unless the manager is stepping.
    void detach(Entry* entry, size_t index);
    void stepEntry(Entry* entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_byTarget;
    bool m_updating = false;
};

}  // namespace tin
