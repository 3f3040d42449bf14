/*
 * Wraps the callback in a keyboard listener that ignores other keys, stops the event before
 * running the callback, and is registered against the owner's place in the scene.
 */
#include "Widget/BackKey.h"

#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/Node.h"

void listenForBackKey(tin::Node* owner, std::function<void()> onBack) {
    auto* listener = tin::EventListenerKeyboard::create();
    listener->onKeyReleased = [onBack](tin::KeyCode key, tin::Event* event) {
        if (key != tin::KeyCode::Back) return;
        if (event) event->stopPropagation();
        onBack();
    };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
}
