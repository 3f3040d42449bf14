/*
 * Runs one-off work behind a shared gate: a step and a composite's progress call both end in
 * update, which calls execute once per start. Starting again reopens the gate, so one object can
 * fire on every pass of a repeat.
 */
#include "engine/scene/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tin {

ActionInstant* ActionInstant::reverse() const {
    TIN_LOGW("tin", "action: this instant action cannot be reversed");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_fired = false;
}

void ActionInstant::step(float) {
    // Elapsed time plays no part, so the first step fires the action even when dt is 0.
    update(1.0f);
}

void ActionInstant::update(float) {
    if (m_fired || !m_target) return;
    // Set before the work runs, so a call that leads back into update finds the gate closed.
    m_fired = true;
    execute();
}

Show* Show::create() {
    return createAndInit<Show>();
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::execute() {
    m_target->setVisible(true);
}

Hide* Hide::create() {
    return createAndInit<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::execute() {
    m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    return createAndInit<Place>(position);
}
bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}
Place* Place::clone() const {
    return create(m_position);
}
void Place::execute() {
    m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() {
    return createAndInit<RemoveSelf>();
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
void RemoveSelf::execute() {
    // Clean-up stops this action too, so m_target may be null once this returns.
    m_target->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAndInit<CallFunc>(std::move(function));
}
bool CallFunc::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}
CallFunc* CallFunc::clone() const {
    // Copying a std::function copies its callable: state captured by value is separate in the
    // clone, captured references are shared.
    return create(m_function);
}
CallFunc* CallFunc::reverse() const {
    return create(m_function);
}
void CallFunc::execute() {
    // Calling an empty std::function would throw; the action still counts as fired.
    if (!m_function) return;
    // The call may stop and drop this action; the function it runs lives in
    // this object, so keep the object alive until the call returns.
    RefPtr<CallFunc> keep(this);
    m_function();
}

}  // namespace tin
