#include "Model/ServerBookChange.h"

#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"

void announceServerBookChange(const ServerBookChange& change) {
    tin::EventDispatcher* events = tin::Director::getInstance()->getEventDispatcher();
    if (!events) return;
    ServerBookChange copy = change;  // listeners get their own, whatever the caller keeps
    events->dispatchCustomEvent(ServerBookChange::kEvent, &copy);
}
