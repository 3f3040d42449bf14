/*
 * Owns the four touch modes and passes each event to the current one. create() has to run before
 * switchTo() can select a mode; until then events are dropped, because every forward tests the
 * current pointer.
 */
#include "Scene/TouchModes.h"

#include "Scene/NoneMode.h"
#include "Scene/PaintMode.h"
#include "Scene/WaitMode.h"
#include "Scene/ZoomMode.h"

TouchModes::~TouchModes() {
    // The pointers are still null when the object goes before create() has run.
    for (BaseMode* mode : {m_none, m_wait, m_paint, m_zoom})
        if (mode) mode->release();
}

void TouchModes::create(TouchModeHost* host) {
    m_none = new NoneMode(host);
    m_wait = new WaitMode(host);
    m_paint = new PaintMode(host);
    m_zoom = new ZoomMode(host);
}

void TouchModes::switchTo(BaseMode::Mode mode) {
    // The old mode stops while it is still current; switching to the mode already current stops
    // and restarts it.
    if (m_current) m_current->stop();
    switch (mode) {
        case BaseMode::ModeNone:
            m_current = m_none;
            break;
        case BaseMode::ModePaint:
            m_current = m_paint;
            break;
        case BaseMode::ModeZoom:
            m_current = m_zoom;
            break;
        case BaseMode::ModeWait:
            m_current = m_wait;
            break;
    }
    if (m_current) m_current->start();
}

bool TouchModes::isIdle() const {
    // Before create() both pointers are null and would compare equal, so the first test keeps that
    // state from counting as idle.
    return m_current && m_current == m_none && m_fingerCount == 0 && m_paints.empty();
}

void TouchModes::began(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    if (m_current) m_current->onTouchesBegan(touches, event);
}

void TouchModes::moved(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    if (m_current) m_current->onTouchesMoved(touches, event);
}

void TouchModes::ended(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    if (m_current) m_current->onTouchesEnded(touches, event);
}

void TouchModes::cancelled(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    if (m_current) m_current->onTouchesCancelled(touches, event);
}

void TouchModes::refitted(const tin::Rect& startBox, const tin::Vec2& shift) {
    for (BaseMode* mode : {m_none, m_wait, m_paint, m_zoom})
        if (mode) mode->refitted(startBox, shift);
    // Comes after the loop, so the zoom mode has received the new frame before the picture is
    // checked against it.
    if (m_zoom) m_zoom->checkBoundingBox();
}
