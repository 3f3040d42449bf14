/*
 * Creates a WebGL context on a canvas element and keeps its drawing buffer in step with the
 * element's size on the page. create() makes the context current and does the first refit(); later
 * size changes are noticed only when refit() is called again. The GLContext factories at the end
 * route window creation here and refuse headless contexts.
 */
#include "CanvasGLContext.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/base/Log.h"

namespace tin {

std::unique_ptr<CanvasGLContext> CanvasGLContext::create(const std::string& selector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // An opaque canvas keeps the page behind it from showing through where the game writes alpha
    // below 1.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // Screenshots read the canvas after the frame was presented.
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector.c_str(), &attrs);
    // Valid handles are positive; zero or a negative value is an error code.
    if (handle <= 0) {
        TIN_LOGE("web", "no WebGL context on %s (error %d)", selector.c_str(), static_cast<int>(handle));
        return nullptr;
    }
    std::unique_ptr<CanvasGLContext> context(new CanvasGLContext());
    context->m_selector = selector;
    context->m_context = static_cast<int>(handle);
    // The handle is already stored, so returning here destroys the context through the destructor.
    if (!context->makeCurrent()) return nullptr;
    context->refit();
    return context;
}

CanvasGLContext::~CanvasGLContext() {
    if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

bool CanvasGLContext::makeCurrent() {
    if (emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        TIN_LOGE("web", "cannot make the WebGL context current");
        return false;
    }
    return true;
}

Size CanvasGLContext::getFrameSize() const {
    return Size(static_cast<float>(m_width), static_cast<float>(m_height));
}

// A 360 x 640 canvas at ratio 3 gets a 1080 x 1920 buffer; a second call with nothing changed
// returns false.
bool CanvasGLContext::refit() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(m_selector.c_str(), &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    int w = static_cast<int>(std::lround(cssW * ratio));
    int h = static_cast<int>(std::lround(cssH * ratio));
    // A canvas without a layout size keeps its last buffer size. Skipping an equal size matters
    // too, because setting a canvas's size clears it.
    if (w < 1 || h < 1 || (w == m_width && h == m_height)) return false;
    emscripten_set_canvas_element_size(m_selector.c_str(), w, h);
    m_width = w;
    m_height = h;
    return true;
}

}  // namespace tin

// The browser build's context factories (the desktop's are in
// engine/platform/sdl and engine/platform/egl): the page's window is its canvas.
namespace tin {

// Title and size are ignored, as the page decides the size; the page must have an element with the
// id "canvas".
std::unique_ptr<GLContext> GLContext::createWindow(const std::string&, int, int) {
    return CanvasGLContext::create("#canvas");
}

std::unique_ptr<GLContext> GLContext::createHeadless(int, int) {
    TIN_LOGE("web", "the browser has no headless GL context");
    return nullptr;
}

}  // namespace tin
