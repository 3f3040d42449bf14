#pragma once
// Delivers touch, key and custom events to the registered listeners.
//
// Order of delivery: fixed-priority listeners with a negative priority
// (lowest first), then scene-graph listeners, front-most node first (the
// reverse of the draw order: higher z-order, later arrival, children above
// their parent), then fixed-priority listeners with a positive priority.
// Equal fixed priorities keep the order of registration.
//
// A scene-graph listener is paused while its node is not running (the node
// pauses and resumes it on exit and enter) and removed when the node is
// destroyed. Listeners may be added or removed from inside a callback: an
// added listener takes part from the next event on, a removed one is not
// called again.
//
// The order of each type's listeners is kept between events and made again
// only when a listener comes or goes or the scene tree changes, so an event
// costs a pass over its listeners, not a walk of the tree.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/EventListener.h"
#include "engine/base/Ref.h"

namespace tin {

class Node;

// What the dispatcher needs to know of the scene graph, answered by the
// scene layer (it installs these when its first node is made), so that this
// floor includes nothing of the floors above it.
struct SceneGraphHooks {
    // Whether the node is in the running scene.
    bool (*isRunning)(Node* node) = nullptr;
    // `fn` for the node and, with `recursive`, for every node below it.
    void (*forEach)(Node* node, bool recursive, const std::function<void(Node*)>& fn) = nullptr;
    // Numbers every node of the trees that hold `nodes` in draw order (a
    // node drawn later gets a larger number).
    void (*numberInDrawOrder)(const std::vector<Node*>& nodes,
                              std::unordered_map<Node*, int>* order) = nullptr;
    // Changes whenever a node is added, removed or reordered anywhere.
    uint64_t (*treeVersion)() = nullptr;
};

class EventDispatcher : public Ref {
public:
    // For every dispatcher; the scene layer calls it once.
    static void setSceneGraphHooks(const SceneGraphHooks& hooks);

    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener with fixed priority 1; returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    // Sends the custom event `eventName` carrying `userData` (owned by the
    // caller; listeners read it during the call).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Registered listeners (pending additions included) of a type.
    size_t getListenerCount(EventListener::Type type) const;

private:
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    void removeMatching(const std::function<bool(const EventListener*)>& matches);
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    std::vector<EventListener*> sortedListeners(EventListener::Type type, const std::string* eventName) const;
    const std::vector<EventListener*>& orderOf(EventListener::Type type) const;
    std::vector<EventListener*> sortAll(EventListener::Type type) const;
    static bool isAvailable(const EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);
    void dispatchOneByOne(EventTouch* event, const std::vector<EventListener*>& listeners,
                          std::vector<Touch*>* unswallowed);
    // Returns whether the listener holds the touch (claimed it now or before).
    bool offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event);
    void dispatchAllAtOnce(EventTouch* event, const std::vector<EventListener*>& listeners,
                           const std::vector<Touch*>& touches);
    void releaseClaims(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void finishDispatch();

    std::vector<EventListener*> m_listeners;
    std::vector<EventListener*> m_pending;
    int m_dispatching = 0;
    bool m_enabled = true;
    // Bumped when the registered listeners change.
    uint64_t m_listenersVersion = 0;
    struct Order {
        bool valid = false;
        uint64_t listeners = 0;
        uint64_t tree = 0;
        std::vector<EventListener*> sorted;  // every listener of the type, in delivery order
    };
    mutable Order m_orders[4];
};

}  // namespace tin
