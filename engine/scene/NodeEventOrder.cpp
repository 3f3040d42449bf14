/*
 * Hands the event dispatcher four callbacks for querying the scene graph. Tree edits reported
 * through noteSceneTreeChanged raise a counter the dispatcher can read, while draw-order numbers
 * are computed afresh from the roots on request.
 */
#include "engine/scene/NodeEventOrder.h"

#include <cstdint>

#include "engine/base/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace tin {

namespace {

uint64_t s_treeVersion = 0;

uint64_t treeVersion() {
    return s_treeVersion;
}

Node* rootOf(Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

// Children with a negative z-order, then the node, then the other children:
// the order the tree is drawn in.
void numberTree(Node* node, std::unordered_map<Node*, int>* order, int* next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z-order: with z-orders -1, 0 and 2 and next at 0,
    // they get 0, 2 and 3, and the node gets 1.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberTree(children[i], order, next);
    (*order)[node] = (*next)++;
    for (; i < children.size(); ++i) numberTree(children[i], order, next);
}

void numberInDrawOrder(const std::vector<Node*>& nodes, std::unordered_map<Node*, int>* order) {
    int next = 0;
    for (Node* node : nodes) {
        Node* root = rootOf(node);
        // A numbered root means its whole tree is done; next carries on, so separate trees never
        // share numbers.
        if (!order->count(root)) numberTree(root, order, &next);
    }
}

void forEach(Node* node, bool recursive, const std::function<void(Node*)>& fn) {
    fn(node);
    if (!recursive) return;
    // Walks the live child list, so fn must not add or remove children.
    for (Node* child : node->getChildren()) forEach(child, true, fn);
}

bool isRunning(Node* node) {
    return node->isRunning();
}

}  // namespace

void noteSceneTreeChanged() {
    ++s_treeVersion;
}

void installNodeEventOrder() {
    SceneGraphHooks hooks;
    hooks.isRunning = &isRunning;
    hooks.forEach = &forEach;
    hooks.numberInDrawOrder = &numberInDrawOrder;
    hooks.treeVersion = &treeVersion;
    EventDispatcher::setSceneGraphHooks(hooks);
}

}  // namespace tin
