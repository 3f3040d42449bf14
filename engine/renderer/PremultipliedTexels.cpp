/*
 * Turns straight-alpha texels into premultiplied ones in a single pass and learns from the same
 * pass whether the image is opaque and where its visible texels lie. premultiplyTexels() takes
 * over the caller's buffer, runs premultiplyRow() on each row and merges the row results into one
 * bounding rectangle. No state is shared between calls.
 */
#include "engine/renderer/PremultipliedTexels.h"

#include <algorithm>

namespace tin {

namespace {

// Premultiplies one row; answers its first and last texels that are not
// fully transparent (-1 when there is none) and whether all are opaque.
void premultiplyRow(unsigned char* p, int width, int* first, int* last, bool* opaque) {
    *first = *last = -1;
    for (int x = 0; x < width; ++x, p += 4) {
        const unsigned a = p[3];
        if (a != 255) {
            *opaque = false;
            if (a == 0) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            // Rounded (c * a / 255).
            for (int c = 0; c < 3; ++c) {
                // Divides by 255 without a division: c = 200, a = 128 gives v = 25728, then (25728
                // + 100) >> 8 = 100.
                const unsigned v = p[c] * a + 128;
                p[c] = static_cast<unsigned char>((v + (v >> 8)) >> 8);
            }
        }
        if (*first < 0) *first = x;
        *last = x;
    }
}

}  // namespace

PremultipliedTexels premultiplyTexels(std::vector<unsigned char>&& rgba, int width, int height) {
    PremultipliedTexels out;
    out.rgba = std::move(rgba);
    out.width = width;
    out.height = height;
    bool opaque = true;
    int x0 = width, x1 = -1, y0 = -1, y1 = -1;
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        int first = 0, last = 0;
        premultiplyRow(out.rgba.data() + stride * static_cast<size_t>(y), width, &first, &last, &opaque);
        // A fully transparent row has first = -1, which would drag x0 below zero.
        if (last < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 < 0) y0 = y;
        y1 = y;
    }
    out.opaque = opaque;
    if (opaque) {
        out.visible = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    } else if (x1 >= 0) {
        // Bounds are inclusive, hence the + 1: columns 3 to 5 are 3 wide.
        out.visible = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                           static_cast<float>(y1 - y0 + 1));
    }
    return out;
}

}  // namespace tin
