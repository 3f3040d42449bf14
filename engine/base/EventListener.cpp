/*
 * Gives the concrete listener types their factories, all built on createAndInit; the custom
 * listener's create also hands its event name and callback on to init.
 */
#include "engine/base/EventListener.h"

namespace tin {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAndInit<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAndInit<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAndInit<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return createAndInit<EventListenerCustom>(eventName, std::move(callback));
}

// Accepts an empty callback too; dispatchCustom tests onEvent before calling it.
bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    m_eventName = eventName;
    onEvent = std::move(callback);
    return true;
}

}  // namespace tin
