#pragma once
// Desktop input to engine input: mouse button 1 is finger 0, touch-screen
// fingers are fingers of their own, the mouse wheel is a two-finger pinch
// around the pointer, Escape and the Android back key are the back key.
#include <cstdint>
#include <map>

union SDL_Event;

class DesktopInput {
public:
    // True when the event was input (consumed).
    bool handle(const SDL_Event& event);

private:
    void mouseButton(const SDL_Event& event, bool down);
    void mouseMotion(const SDL_Event& event);
    void finger(const SDL_Event& event);
    void wheel(const SDL_Event& event);
    void key(const SDL_Event& event, bool down);

    bool m_mouseDown = false;
    // SDL finger ids (large, per device) to the engine's small ids.
    std::map<int64_t, int> m_fingers;
};
