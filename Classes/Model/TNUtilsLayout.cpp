// The after-visit hook and the relative-layout parameter makers of TNUtils.h.
#include "TNUtils.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"

using tin::ui::Margin;
using tin::ui::RelativeAlign;
using tin::ui::RelativeLayoutParameter;

// The callback is moved into the listener, and the listener is registered with the node's own
// dispatcher, so node must not be null.
tin::EventListenerCustom* quickAddAfterVisit(tin::Node* node,
                                             std::function<void(tin::EventCustom*)> callback) {
    auto* listener = tin::EventListenerCustom::create(tin::Director::EVENT_AFTER_VISIT, std::move(callback));
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// In the single-edge makers only the margin on the aligned edge is set; the other three stay zero.
RelativeLayoutParameter* quickLayoutTop(float t) {
    return RelativeLayoutParameter::create(RelativeAlign::Top, Margin(0, t, 0, 0));
}

RelativeLayoutParameter* quickLayoutBottom(float b) {
    return RelativeLayoutParameter::create(RelativeAlign::Bottom, Margin(0, 0, 0, b));
}

RelativeLayoutParameter* quickLayoutLeft(float l) {
    return RelativeLayoutParameter::create(RelativeAlign::Left, Margin(l, 0, 0, 0));
}

RelativeLayoutParameter* quickLayoutRight(float r) {
    return RelativeLayoutParameter::create(RelativeAlign::Right, Margin(0, 0, r, 0));
}

// The corner makers take the vertical margin first while Margin starts with the left one, so the
// arguments change places: quickLayoutTopLeft(10, 20) builds Margin(20, 10, 0, 0).
RelativeLayoutParameter* quickLayoutTopLeft(float t, float l) {
    return RelativeLayoutParameter::create(RelativeAlign::TopLeft, Margin(l, t, 0, 0));
}

RelativeLayoutParameter* quickLayoutTopRight(float t, float r) {
    return RelativeLayoutParameter::create(RelativeAlign::TopRight, Margin(0, t, r, 0));
}

RelativeLayoutParameter* quickLayoutBottomLeft(float b, float l) {
    return RelativeLayoutParameter::create(RelativeAlign::BottomLeft, Margin(l, 0, 0, b));
}

// Right comes before bottom in Margin, so quickLayoutBottomRight(5, 8) builds Margin(0, 0, 8, 5).
// Passing the arguments straight through would swap the two distances.
RelativeLayoutParameter* quickLayoutBottomRight(float b, float r) {
    return RelativeLayoutParameter::create(RelativeAlign::BottomRight, Margin(0, 0, r, b));
}

RelativeLayoutParameter* quickLayoutCenter() {
    return RelativeLayoutParameter::create(RelativeAlign::Center, Margin());
}
