#include "PageInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/TouchInput.h"

using tin::Director;
using tin::Vec2;

namespace {

tin::TouchInput* touches() {
    return Director::getInstance()->getTouchInput();
}

Vec2 toDesign(double cssX, double cssY) {
    double ratio = emscripten_get_device_pixel_ratio();
    return Director::getInstance()->convertToGL(
        Vec2(static_cast<float>(cssX * ratio), static_cast<float>(cssY * ratio)));
}

PageInput* g_installed = nullptr;
// The points of the browser touch event being handed over.
std::vector<std::pair<long, Vec2>> g_points;

}  // namespace

// Fingers that changed together in one browser event reach the engine
// together (one pinch's two fingers lift in one event, as on a device).
void PageInput::touch(int kind, const std::vector<std::pair<long, Vec2>>& points) {
    std::vector<tin::TouchPoint> changed;
    for (const auto& [browserId, p] : points) {
        auto it = m_fingers.find(browserId);
        if (kind == kTouchStart) {
            if (it != m_fingers.end()) continue;
            // Ids of this event's earlier fingers are taken already.
            int id = touches()->firstFreeId();
            for (bool taken = true; taken;) {
                taken = false;
                for (const tin::TouchPoint& c : changed) {
                    if (c.id == id) {
                        ++id;
                        taken = true;
                    }
                }
            }
            m_fingers[browserId] = id;
            changed.push_back({id, p});
        } else if (it != m_fingers.end()) {
            changed.push_back({it->second, p});
            if (kind != kTouchMove) m_fingers.erase(it);
        }
    }
    if (changed.empty()) return;
    switch (kind) {
        case kTouchStart:
            touches()->touchesBegan(changed);
            break;
        case kTouchMove:
            touches()->touchesMoved(changed);
            break;
        case kTouchEnd:
            touches()->touchesEnded(changed);
            break;
        default:
            touches()->touchesCancelled(changed);
            break;
    }
}

void sendBackKey() {
    for (bool down : {true, false}) {
        tin::EventKeyboard key(tin::KeyCode::Back, down);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&key);
    }
}

struct PageInputCallbacks {
    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* event, void* user) {
        auto* self = static_cast<PageInput*>(user);
        Vec2 p = toDesign(event->targetX, event->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (event->button == 0) self->m_mouse.press(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            self->m_mouse.move(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE || event->button == 0) {
            // Up, or the pointer left the canvas with the button held.
            self->m_mouse.release(p);
        }
        return EM_TRUE;
    }

    static EM_BOOL wheel(int, const EmscriptenWheelEvent* event, void*) {
        if (event->deltaY == 0) return EM_TRUE;
        bool spread = event->deltaY < 0;  // away from the user: zoom in, as the desktop's wheel up
        pinchOneNotch(toDesign(event->mouse.targetX, event->mouse.targetY), spread);
        return EM_TRUE;
    }

    static EM_BOOL key(int, const EmscriptenKeyboardEvent* event, void*) {
        if (std::string(event->key) != "Escape") return EM_FALSE;
        if (!event->repeat) sendBackKey();
        return EM_TRUE;
    }
};

void PageInput::install(const char* canvas) {
    using C = PageInputCallbacks;
    g_installed = this;
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, C::mouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, C::mouse);
    emscripten_set_mouseup_callback(canvas, this, EM_FALSE, C::mouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_FALSE, C::mouse);
    emscripten_set_wheel_callback(canvas, this, EM_FALSE, C::wheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, C::key);
}

void PageInput::forgetFingers() {
    m_fingers.clear();
    m_mouse.forget();
}

// The page's touch listener (page/pre.js) hands each browser touch event
// over point by point: html5.h would round the positions to whole CSS
// pixels, a third of a pixel on a phone's screen.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tin_web_touch_point(double identifier, double cssX, double cssY) {
    g_points.emplace_back(static_cast<long>(identifier), toDesign(cssX, cssY));
}

EMSCRIPTEN_KEEPALIVE void tin_web_touch_event(int kind) {
    if (g_installed) g_installed->touch(kind, g_points);
    g_points.clear();
}

}  // extern "C"
