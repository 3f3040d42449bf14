/*
 * Turns SDL events into touches and back-key events for the engine. One entry point sorts the
 * events by type, and positions are converted to design units before they reach the Director's
 * touch input or the mouse finger. Three things last from one event to the next: the left button's
 * finger, the right button's pinned finger and the map of touch-screen fingers. A wheel event
 * begins and ends its touches within one call. Events of other types are left to the caller.
 */
#include "InputMapping.h"

#include "MouseTouches.h"
#include "engine/app/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/sdl/SdlApi.h"

using tin::Director;
using tin::Vec2;

namespace {

tin::TouchInput* touches() {
    return Director::getInstance()->getTouchInput();
}

// Window coordinates (points, y down) to design units, through the drawable
// size (pixels differ from points on high-density screens).
Vec2 toDesign(const tin::SdlApi& sdl, Uint32 windowId, float x, float y) {
    SDL_Window* window = sdl.SDL_GetWindowFromID(windowId);
    float scaleX = 1, scaleY = 1;
    if (window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        sdl.SDL_GetWindowSize(window, &w, &h);
        sdl.SDL_GL_GetDrawableSize(window, &pw, &ph);
        // A size of zero keeps the scale at 1 instead of dividing by it. A window 1136 points wide
        // with a drawable of 2272 pixels gives scaleX 2, so x 100 becomes pixel 200.
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(pw) / w;
            scaleY = static_cast<float>(ph) / h;
        }
    }
    return Director::getInstance()->convertToGL(Vec2(x * scaleX, y * scaleY));
}

}  // namespace

bool DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            mouseButton(event, true);
            return true;
        case SDL_MOUSEBUTTONUP:
            mouseButton(event, false);
            return true;
        case SDL_MOUSEMOTION:
            mouseMotion(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event);
            return true;
        case SDL_MOUSEWHEEL:
            wheel(event);
            return true;
        case SDL_KEYDOWN:
            key(event, true);
            return true;
        case SDL_KEYUP:
            key(event, false);
            return true;
        default:
            return false;
    }
}

void DesktopInput::mouseButton(const SDL_Event& event, bool down) {
    // Touch screens also send mouse events; their fingers arrive separately.
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    Vec2 p = toDesign(m_sdl, event.button.windowID, event.button.x, event.button.y);
    if (event.button.button == SDL_BUTTON_RIGHT) {
        pinnedFinger(p, down);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    if (down) {
        m_mouse.press(p);
    } else {
        m_mouse.release(p);
    }
}

// The right button holds a second finger where it was pressed (it does not
// follow the pointer), so one mouse can hold two places at once.
void DesktopInput::pinnedFinger(const Vec2& at, bool down) {
    if (down && m_pinned < 0) {
        // The search starts above the mouse finger's id, so the left button can still press while
        // this one is held. If a touch screen already holds 1, this takes 2.
        m_pinned = kMouseFinger + 1;
        while (touches()->isDown(m_pinned)) ++m_pinned;
        m_pinnedAt = at;
        touches()->touchesBegan({{m_pinned, at}});
    } else if (!down && m_pinned >= 0) {
        // Ends at the stored place rather than at the pointer, so the finger does not seem to jump
        // as it lifts.
        touches()->touchesEnded({{m_pinned, m_pinnedAt}});
        m_pinned = -1;
    }
}

void DesktopInput::mouseMotion(const SDL_Event& event) {
    if (!m_mouse.isDown() || event.motion.which == SDL_TOUCH_MOUSEID) return;
    m_mouse.move(toDesign(m_sdl, event.motion.windowID, event.motion.x, event.motion.y));
}

void DesktopInput::finger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    SDL_Window* window = m_sdl.SDL_GetWindowFromID(f.windowID);
    int w = 0, h = 0;
    if (window) m_sdl.SDL_GetWindowSize(window, &w, &h);
    // SDL gives finger positions as fractions of the window, so 0.5 in a window 1136 points wide
    // is point 568.
    Vec2 p = toDesign(m_sdl, f.windowID, f.x * w, f.y * h);
    auto it = m_fingers.find(f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (it != m_fingers.end()) return;
        int id = touches()->firstFreeId();
        m_fingers[f.fingerId] = id;
        touches()->touchesBegan({{id, p}});
    } else if (it != m_fingers.end()) {
        if (event.type == SDL_FINGERMOTION) {
            touches()->touchesMoved({{it->second, p}});
        } else {
            touches()->touchesEnded({{it->second, p}});
            // Erased only after the end was sent, which still reads the id through the iterator.
            // The next touch then gets whichever id is free.
            m_fingers.erase(it);
        }
    }
}

void DesktopInput::wheel(const SDL_Event& event) {
    int notches = event.wheel.y;
    // Flipped scrolling reports the opposite sign; undoing it keeps the zoom direction the same on
    // every system setting.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return;
    int mx = 0, my = 0;
    m_sdl.SDL_GetMouseState(&mx, &my);
    Vec2 centre = toDesign(m_sdl, event.wheel.windowID, static_cast<float>(mx), static_cast<float>(my));
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) pinchOneNotch(centre, notches > 0);
}

void DesktopInput::key(const SDL_Event& event, bool down) {
    // A held key sends repeats; dropping them leaves one down and one up.
    if (event.key.repeat) return;
    SDL_Scancode code = event.key.keysym.scancode;
    if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK) return;
    tin::EventKeyboard key(tin::KeyCode::Back, down);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&key);
}
