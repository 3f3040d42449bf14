/*
 * Turns nested widget rectangles into GL scissor boxes. queuePush() projects the rectangle while
 * queuing; the queued command later converts it to pixels and narrows it by the box on top of the
 * stack. A queued pop brings the enclosing box back, so pushes and pops must pair up or later
 * draws keep a stale clip.
 */
#include "engine/ui/ClipStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/renderer/GL.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"

namespace tin::ui::clip {

namespace {

struct Box {
    int x0, y0, x1, y1;
};

// Commands run on the main thread only; the stack lives between a push and
// its pop within one Renderer::render().
std::vector<Box>& stack() {
    static std::vector<Box> boxes;
    return boxes;
}

struct NdcRect {
    float minX, minY, maxX, maxY;
};

// Checks all four corners because under rotation any of them can be the extreme one.
NdcRect projectRect(const Mat4& mvp, const Size& size) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    NdcRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vec2& c : corners) {
        Vec2 p = mvp.transformPoint(c);
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

// The viewport the next draw will use.
void currentViewport(GLint v[4]) {
    // Applied before the query, which could otherwise return the viewport of the target used
    // before.
    GLStateCache::getInstance()->applyTarget();
    glGetIntegerv(GL_VIEWPORT, v);
}

Box toPixels(const NdcRect& r) {
    GLint v[4];
    currentViewport(v);
    // Maps -1..1 onto the viewport: with origin 0 and width 800, 0.5 becomes 1.5 * 0.5 * 800 =
    // 600.
    auto px = [&](float ndc) { return v[0] + (ndc + 1.0f) * 0.5f * static_cast<float>(v[2]); };
    auto py = [&](float ndc) { return v[1] + (ndc + 1.0f) * 0.5f * static_cast<float>(v[3]); };
    return Box{static_cast<int>(std::lround(px(r.minX))), static_cast<int>(std::lround(py(r.minY))),
               static_cast<int>(std::lround(px(r.maxX))), static_cast<int>(std::lround(py(r.maxY)))};
}

void applyTop() {
    if (stack().empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Box& b = stack().back();
    glEnable(GL_SCISSOR_TEST);
    // Boxes that do not overlap give a negative extent, which glScissor rejects; 0 clips
    // everything instead. Spans 0..100 and 150..200 intersect to 150..100, so width 0.
    glScissor(b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
}

void push(const NdcRect& rect) {
    Box box = toPixels(rect);
    if (!stack().empty()) {
        const Box& outer = stack().back();
        box = Box{std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
                  std::min(box.y1, outer.y1)};
    }
    // Stored already intersected, so the top box alone describes the whole nesting.
    stack().push_back(box);
    applyTop();
}

void pop() {
    if (!stack().empty()) stack().pop_back();
    applyTop();
}

}  // namespace

void queuePush(Renderer* renderer, const Mat4& mvp, const Size& size) {
    NdcRect rect = projectRect(mvp, size);
    // Captures the rectangle by value, as the command runs after this call has returned.
    renderer->addCommand([rect] { push(rect); });
}

void queuePop(Renderer* renderer) {
    renderer->addCommand([] { pop(); });
}

int depth() {
    return static_cast<int>(stack().size());
}

}  // namespace tin::ui::clip
