#pragma once
// Desktop input to engine input: mouse button 1 is finger 0, the right
// button a second finger that stays where it was pressed (to hold two places
// at once, as the parental gate wants), touch-screen fingers are fingers of
// their own, the mouse wheel is a two-finger pinch around the pointer,
// Escape and the Android back key are the back key.
#include <cstdint>
#include <map>

#include "MouseTouches.h"
#include "engine/base/Math.h"

union SDL_Event;
namespace tin {
struct SdlApi;
}

class DesktopInput {
public:
    explicit DesktopInput(const tin::SdlApi& sdl) : m_sdl(sdl) {}
    // True when the event was input (consumed).
    bool handle(const SDL_Event& event);

private:
    void mouseButton(const SDL_Event& event, bool down);
    void mouseMotion(const SDL_Event& event);
    void pinnedFinger(const tin::Vec2& at, bool down);
    void finger(const SDL_Event& event);
    void wheel(const SDL_Event& event);
    void key(const SDL_Event& event, bool down);

    const tin::SdlApi& m_sdl;
    MouseFinger m_mouse;
    int m_pinned = -1;  // the right button's finger while it is down
    tin::Vec2 m_pinnedAt;
    // SDL finger ids (large, per device) to the engine's small ids.
    std::map<int64_t, int> m_fingers;
};
