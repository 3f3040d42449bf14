#pragma once
// One byte per pixel, row 0 at the top: a grey picture (0 black, 255
// white) or a mask of ink (1) and paper (0), as the cleaning of a page
// passes them from step to step.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Plane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    Plane() = default;
    Plane(int w, int h, uint8_t fill) : width(w), height(h), values(static_cast<size_t>(w) * h, fill) {}

    size_t index(int x, int y) const { return static_cast<size_t>(y) * width + x; }
    uint8_t at(int x, int y) const { return values[index(x, y)]; }
    uint8_t& at(int x, int y) { return values[index(x, y)]; }
    bool empty() const { return values.empty(); }
};

// A rectangle of pixels, x0 and y0 included, x1 and y1 not.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The part of `plane` inside `box` (which lies within it).
inline Plane cropped(const Plane& plane, const PixelBox& box) {
    Plane out(box.width(), box.height(), 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = plane.at(box.x0 + x, box.y0 + y);
    return out;
}

// `part` put back where `box` cut it from `plane`.
inline void paste(Plane& plane, const Plane& part, const PixelBox& box) {
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) plane.at(box.x0 + x, box.y0 + y) = part.at(x, y);
}
