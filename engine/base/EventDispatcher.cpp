/*
 * Keeps a list of retained event listeners and delivers touch, key and custom events to them in
 * priority order. dispatchEvent raises m_dispatching and passes the event to the handler for its
 * type; finishDispatch tidies the lists once the outermost dispatch ends. Each handler loops over
 * its own copy of a cached order and asks isAvailable just before a callback, so callbacks may
 * remove or pause listeners midway. During a dispatch, additions wait in m_pending and a removed
 * listener stays in m_listeners, marked unregistered. m_listenersVersion and the scene tree's
 * version decide when an order is sorted again.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"

namespace tin {

namespace {

SceneGraphHooks s_sceneGraph;

// TIN_ASSERT logs and carries on, so the test is also returned. treeVersion is not required:
// orderOf uses 0 without it.
bool hooksInstalled() {
    TIN_ASSERT(s_sceneGraph.isRunning && s_sceneGraph.forEach && s_sceneGraph.numberInDrawOrder,
               "scene-graph listener without the scene layer's hooks");
    return s_sceneGraph.isRunning && s_sceneGraph.forEach && s_sceneGraph.numberInDrawOrder;
}

// Without the hooks `fn` is not called at all, not even for `node` itself.
void forEachInTree(Node* node, bool recursive, const std::function<void(Node*)>& fn) {
    if (hooksInstalled()) s_sceneGraph.forEach(node, recursive, fn);
}

}  // namespace

void EventDispatcher::setSceneGraphHooks(const SceneGraphHooks& hooks) {
    s_sceneGraph = hooks;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : m_listeners) l->release();
    for (EventListener* l : m_pending) l->release();
}

// Retains the listener and marks it registered at once, even if it has to wait in m_pending. Since
// sortAll reads m_listeners alone, a listener added in a callback is also left out of events
// dispatched from inside that callback.
void EventDispatcher::addListener(EventListener* listener) {
    TIN_ASSERT(!listener->m_registered, "event listener registered twice");
    if (listener->m_registered) return;
    listener->retain();
    listener->m_registered = true;
    ++m_listenersVersion;
    if (m_dispatching > 0) {
        m_pending.push_back(listener);
    } else {
        m_listeners.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    TIN_ASSERT(listener && node, "scene-graph listener needs a listener and a node");
    if (!listener || !node) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    // A listener on a node outside the running scene starts paused, until
    // resumeEventListenersForTarget clears the flag.
    listener->m_paused = !hooksInstalled() || !s_sceneGraph.isRunning(node);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    TIN_ASSERT(listener != nullptr, "null event listener");
    TIN_ASSERT(priority != 0, "fixed priority 0 is reserved for scene-graph listeners");
    if (!listener || priority == 0) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Clears the listener's state first and gives up the dispatcher's reference last, because release
// may destroy the listener. One that is not registered is left as it is.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->m_registered) return;
    listener->m_registered = false;
    listener->m_node = nullptr;
    ++m_listenersVersion;
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->m_claimed.clear();
    auto pending = std::find(m_pending.begin(), m_pending.end(), listener);
    if (pending != m_pending.end()) {
        m_pending.erase(pending);
        listener->release();
        return;
    }
    if (m_dispatching > 0) return;  // purged when the dispatch ends
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        m_listeners.erase(it);
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

// Listeners added during a dispatch wait in m_pending; a removal covers them too.
void EventDispatcher::removeMatching(const std::function<bool(const EventListener*)>& matches) {
    // unregister can erase from both lists, so the matches are collected before the first removal;
    // erasing inside the loops would invalidate their iterators.
    std::vector<EventListener*> matching;
    for (const std::vector<EventListener*>* list : {&m_listeners, &m_pending}) {
        for (EventListener* l : *list)
            if (l->m_registered && matches(l)) matching.push_back(l);
    }
    for (EventListener* l : matching) unregister(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    forEachInTree(node, recursive, [this](Node* n) {
        removeMatching([n](const EventListener* l) { return l->m_node == n; });
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeMatching([&eventName](const EventListener* l) {
        auto* custom = dynamic_cast<const EventListenerCustom*>(l);
        return custom && custom->getEventName() == eventName;
    });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeMatching([type](const EventListener* l) { return l->m_type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    removeMatching([](const EventListener*) { return true; });
}

// Leaves m_listenersVersion alone: a cached order holds paused listeners too, and isAvailable
// skips them at delivery. Waiting listeners are covered as well.
void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (!node) return;
    forEachInTree(node, recursive, [this, paused](Node* n) {
        for (EventListener* l : m_listeners)
            if (l->m_node == n) l->m_paused = paused;
        for (EventListener* l : m_pending)
            if (l->m_node == n) l->m_paused = paused;
    });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

size_t EventDispatcher::getListenerCount(EventListener::Type type) const {
    auto live = [type](const EventListener* l) { return l->m_registered && l->m_type == type; };
    return std::count_if(m_listeners.begin(), m_listeners.end(), live) +
           std::count_if(m_pending.begin(), m_pending.end(), live);
}

// Asked before each callback, not when the list is built: if the first listener removes the third,
// the third is skipped in that same event.
bool EventDispatcher::isAvailable(const EventListener* listener) {
    return listener->m_registered && !listener->m_paused && listener->m_enabled;
}

// Returns a copy, since a callback may dispatch another event and so make orderOf rebuild the
// cached vector during the caller's loop. `eventName` may be non-null only for Type::Custom,
// because the cast below relies on it.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type,
                                                             const std::string* eventName) const {
    const std::vector<EventListener*>& all = orderOf(type);
    std::vector<EventListener*> out;
    out.reserve(all.size());
    for (EventListener* l : all) {
        if (!l->m_registered) continue;
        if (eventName && static_cast<EventListenerCustom*>(l)->getEventName() != *eventName) continue;
        out.push_back(l);
    }
    return out;
}

// A cached order is good while both versions match. If it was sorted at listener version 5, an
// unregister makes that 6 and the next call sorts again, so pointers to released listeners are not
// read from an old order.
const std::vector<EventListener*>& EventDispatcher::orderOf(EventListener::Type type) const {
    Order& order = m_orders[static_cast<int>(type)];
    const uint64_t tree = s_sceneGraph.treeVersion ? s_sceneGraph.treeVersion() : 0;
    if (!order.valid || order.listeners != m_listenersVersion || order.tree != tree) {
        order.sorted = sortAll(type);
        order.valid = true;
        order.listeners = m_listenersVersion;
        order.tree = tree;
    }
    return order.sorted;
}

// Sorts negative priorities, nodes and positive priorities apart, then joins them. Priorities 2,
// -1 and 1 with two nodes numbered 3 and 7 come out as -1, node 7, node 3, 1, 2. Stable sorting
// keeps registration order for equal priorities and for listeners on the same node.
std::vector<EventListener*> EventDispatcher::sortAll(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : m_listeners) {
        if (!l->m_registered || l->m_type != type) continue;
        if (l->m_node) {
            graph.push_back(l);
        } else if (l->m_fixedPriority < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->m_fixedPriority < b->m_fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::unordered_map<Node*, int> order;
    if (!graph.empty() && hooksInstalled()) {
        std::vector<Node*> nodes;
        for (EventListener* l : graph) nodes.push_back(l->m_node);
        s_sceneGraph.numberInDrawOrder(nodes, &order);
    }
    // A larger number means drawn later, hence in front, so it sorts first. A node missing from
    // the map reads as 0, which without the hooks leaves all the node listeners in registration
    // order.
    std::stable_sort(graph.begin(), graph.end(), [&order](const EventListener* a, const EventListener* b) {
        return order[a->m_node] > order[b->m_node];
    });

    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchEvent(Event* event) {
    // m_enabled is read only here, so disabling the dispatcher from a callback does not cut short
    // the event under way.
    if (!m_enabled || !event) return;
    ++m_dispatching;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
    finishDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::finishDispatch() {
    // An event dispatched inside a callback raises the count to 2; its end brings it back to 1 and
    // leaves the lists alone, since the outer dispatch is still running.
    if (--m_dispatching > 0) return;
    std::vector<EventListener*> kept;
    for (EventListener* l : m_listeners) {
        if (l->m_registered) {
            kept.push_back(l);
        } else {
            l->release();
        }
    }
    m_listeners.swap(kept);
    m_listeners.insert(m_listeners.end(), m_pending.begin(), m_pending.end());
    // addListener already raised the version, but a nested dispatch may have cached an order since
    // then, without the waiting listeners. This second bump forces a sort that includes them.
    if (!m_pending.empty()) ++m_listenersVersion;
    m_pending.clear();
}

namespace {
// Keeps the listeners of one dispatch alive even when a callback removes them.
struct RetainAll {
    explicit RetainAll(const std::vector<EventListener*>& l) : listeners(l) {
        for (EventListener* x : listeners) x->retain();
    }
    ~RetainAll() {
        for (EventListener* x : listeners) x->release();
    }
    const std::vector<EventListener*>& listeners;
};
}  // namespace

// One-by-one listeners come first, whatever the priorities of the all-at-once ones. With touches A
// and B and A swallowed, the all-at-once listeners get only B. releaseClaims runs even when the
// event was stopped.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    std::vector<EventListener*> oneByOne = sortedListeners(EventListener::Type::TouchOneByOne, nullptr);
    std::vector<EventListener*> allAtOnce = sortedListeners(EventListener::Type::TouchAllAtOnce, nullptr);
    RetainAll keepOne(oneByOne), keepAll(allAtOnce);

    std::vector<Touch*> unswallowed = event->getTouches();
    dispatchOneByOne(event, oneByOne, &unswallowed);
    if (!event->isStopped() && !unswallowed.empty()) dispatchAllAtOnce(event, allAtOnce, unswallowed);
    releaseClaims(event);
}

void EventDispatcher::dispatchOneByOne(EventTouch* event, const std::vector<EventListener*>& listeners,
                                       std::vector<Touch*>* unswallowed) {
    for (Touch* touch : event->getTouches()) {
        for (EventListener* l : listeners) {
            if (!isAvailable(l)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
            bool held = offerTouch(listener, touch, event);
            if (event->isStopped()) return;
            if (held && listener->m_swallow) {
                unswallowed->erase(std::remove(unswallowed->begin(), unswallowed->end(), touch),
                                   unswallowed->end());
                break;
            }
        }
    }
}

// On Began the callback's answer decides the claim; in the later phases the touch must already be
// in m_claimed, otherwise the listener is not called.
bool EventDispatcher::offerTouch(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event) {
    event->setCurrentTarget(listener->m_node);
    auto& claimed = listener->m_claimed;
    if (event->getEventCode() == EventTouch::EventCode::Began) {
        if (!listener->onTouchBegan) return false;
        bool claims = listener->onTouchBegan(touch, event);
        // The callback may have removed its own listener, which cleared m_claimed; adding the
        // touch then would leave a claim on an unregistered listener.
        if (claims && listener->m_registered) claimed.push_back(touch);
        return claims;
    }
    auto it = std::find(claimed.begin(), claimed.end(), touch);
    if (it == claimed.end()) return false;
    switch (event->getEventCode()) {
        case EventTouch::EventCode::Moved:
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
            break;
        case EventTouch::EventCode::Ended:
            // Erased before the callback, since a callback that removes the listener clears
            // m_claimed and would invalidate `it`. The method still returns true, so a swallowing
            // listener also keeps the end of the touch from those after it.
            claimed.erase(it);
            if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
            break;
        case EventTouch::EventCode::Cancelled:
            claimed.erase(it);
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
            break;
        case EventTouch::EventCode::Began:
            break;
    }
    return true;
}

// The callbacks receive the unswallowed touches as their first argument, while event->getTouches()
// still returns the full set.
void EventDispatcher::dispatchAllAtOnce(EventTouch* event, const std::vector<EventListener*>& listeners,
                                        const std::vector<Touch*>& touches) {
    for (EventListener* l : listeners) {
        if (!isAvailable(l)) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
        event->setCurrentTarget(listener->m_node);
        const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
        switch (event->getEventCode()) {
            case EventTouch::EventCode::Began:
                callback = &listener->onTouchesBegan;
                break;
            case EventTouch::EventCode::Moved:
                callback = &listener->onTouchesMoved;
                break;
            case EventTouch::EventCode::Ended:
                callback = &listener->onTouchesEnded;
                break;
            case EventTouch::EventCode::Cancelled:
                callback = &listener->onTouchesCancelled;
                break;
        }
        if (*callback) (*callback)(touches, event);
        if (event->isStopped()) return;
    }
}

// Also covers listeners that a stopped event did not reach. Claims are compared by Touch address,
// so a leftover one would match a later touch at the same address.
void EventDispatcher::releaseClaims(EventTouch* event) {
    // A finger that lifted is gone for every listener, also for one that was
    // paused (its node left the scene) and so never saw the end.
    auto code = event->getEventCode();
    if (code != EventTouch::EventCode::Ended && code != EventTouch::EventCode::Cancelled) return;
    auto release = [event](EventListener* l) {
        if (l->getType() != EventListener::Type::TouchOneByOne) return;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->m_claimed;
        for (Touch* t : event->getTouches())
            claimed.erase(std::remove(claimed.begin(), claimed.end(), t), claimed.end());
    };
    std::for_each(m_listeners.begin(), m_listeners.end(), release);
    std::for_each(m_pending.begin(), m_pending.end(), release);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    std::vector<EventListener*> listeners = sortedListeners(EventListener::Type::Keyboard, nullptr);
    RetainAll keep(listeners);
    for (EventListener* l : listeners) {
        if (!isAvailable(l)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        event->setCurrentTarget(listener->m_node);
        auto& callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
        if (event->isStopped()) return;
    }
}

// The cached order holds the custom listeners of all names together; sortedListeners picks out
// those whose name equals the event's.
void EventDispatcher::dispatchCustom(EventCustom* event) {
    std::vector<EventListener*> listeners =
        sortedListeners(EventListener::Type::Custom, &event->getEventName());
    RetainAll keep(listeners);
    for (EventListener* l : listeners) {
        if (!isAvailable(l)) continue;
        auto* listener = static_cast<EventListenerCustom*>(l);
        event->setCurrentTarget(listener->m_node);
        if (listener->onEvent) listener->onEvent(event);
        if (event->isStopped()) return;
    }
}

}  // namespace tin
