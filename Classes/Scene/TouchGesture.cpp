/*
 * Sorts the touches of a began event into those the scene owns and those ignored after a dialog,
 * and holds a reference on each from take() until forget() or the destructor. known() filters
 * later events down to the owned ones. Separately, the stroke's start time and travel decide
 * whether a second finger may still take it back.
 */
#include "Scene/TouchGesture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Touch.h"

TouchGesture::~TouchGesture() {
    for (tin::Touch* t : m_fingers) t->release();
    for (tin::Touch* t : m_ignored) t->release();
}

std::vector<tin::Touch*> TouchGesture::take(const std::vector<tin::Touch*>& touches, double now) {
    std::vector<tin::Touch*> taken;
    for (tin::Touch* t : touches) {
        // With the guard set at 10.0 it ends at 10.5; a touch at 10.4 is ignored and moves the end
        // to 10.9, so one at 10.7 is ignored too.
        if (isGuarded(now)) {
            // A child taps on at the button that went: the guard lasts
            // until the taps stop for a moment.
            if (m_ignored.empty() && now >= m_quietUntil)
                TIN_LOGI("GameScene",
                         "finger %d right after a dialog closed: ignored (and the taps after it)",
                         t->getId());
            guardFrom(now);
            m_quietUntil = m_guardUntil;
            t->retain();
            m_ignored.push_back(t);
            continue;
        }
        // A touch already listed is not retained again, since forget() releases it only once per
        // list.
        if (std::find(m_fingers.begin(), m_fingers.end(), t) != m_fingers.end()) continue;
        t->retain();
        m_fingers.push_back(t);
        taken.push_back(t);
    }
    return taken;
}

std::vector<tin::Touch*> TouchGesture::known(const std::vector<tin::Touch*>& touches) const {
    std::vector<tin::Touch*> out;
    for (tin::Touch* t : touches)
        if (std::find(m_fingers.begin(), m_fingers.end(), t) != m_fingers.end()) out.push_back(t);
    return out;
}

void TouchGesture::forget(const std::vector<tin::Touch*>& touches) {
    for (std::vector<tin::Touch*>* list : {&m_fingers, &m_ignored}) {
        for (tin::Touch* t : touches) {
            auto it = std::find(list->begin(), list->end(), t);
            if (it == list->end()) continue;
            list->erase(it);
            t->release();
        }
    }
}

tin::Touch* TouchGesture::finger(int id) const {
    for (tin::Touch* t : m_fingers)
        if (t->getId() == id) return t;
    return nullptr;
}

void TouchGesture::strokeBegan(int id, double now, bool pictureWasDirty) {
    m_strokeFinger = id;
    m_strokeStart = now;
    m_travel = 0.0f;
    m_wasDirty = pictureWasDirty;
    m_cancelled = false;
}

bool TouchGesture::strokeTurnsIntoZoom(double now) const {
    // Exactly 0.6 seconds still counts, exactly 150 units does not. The finger is -1 until a first
    // stroke has begun.
    return m_strokeFinger >= 0 && now - m_strokeStart <= kLateFingerTime && m_travel < kLateFingerTravel;
}
