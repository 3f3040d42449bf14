#include "Scene/PageThumbnail.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a bilinear lookup: the two texels either side of a sample
// point and the weight of the second, edges clamped; `inside` false where
// the point is off the canvas (no fragment of it is drawn there).
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0;
    bool inside = false;
};

Tap tapAt(float at, int size) {
    Tap tap;
    tap.inside = at >= 0 && at < size;
    const float shifted = at - 0.5f;
    const float base = std::floor(shifted);
    tap.weight = shifted - base;
    tap.first = std::clamp(static_cast<int>(base), 0, size - 1);
    tap.second = std::clamp(static_cast<int>(base) + 1, 0, size - 1);
    return tap;
}

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

}  // namespace

void PageThumbnail::setCover(tin::PixelRows cover, const Placement& placement) {
    m_cover = std::move(cover);
    m_placement = placement;
}

// The canvas is drawn upright and unrotated (a scale and a shift), so the
// lookups separate into one per column and one per row.
std::vector<unsigned char> PageThumbnail::compose(const tin::PixelRows& canvas) const {
    const int width = m_cover.width, height = m_cover.height;
    std::vector<unsigned char> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<Tap> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<size_t>(x)] = tapAt(m_placement.origin.x + m_placement.right.x * x, canvas.width);
    const size_t stride = static_cast<size_t>(canvas.width) * 4;
    const tin::PixelRowsView cover = m_cover.view();
    for (int row = 0; row < height; ++row) {
        const int up = height - 1 - row;  // rows counted from the bottom, as GL counts them
        const Tap line = tapAt(m_placement.origin.y + m_placement.up.y * up, canvas.height);
        const unsigned char* below = canvas.rgba.data() + stride * static_cast<size_t>(line.first);
        const unsigned char* above = canvas.rgba.data() + stride * static_cast<size_t>(line.second);
        const unsigned char* over = cover.rowFromTop(row);
        unsigned char* pixel = out.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, over += 4, pixel += 4) {
            const Tap& column = columns[static_cast<size_t>(x)];
            float paint[4] = {0, 0, 0, 0};
            if (line.inside && column.inside) {
                const size_t a = static_cast<size_t>(column.first) * 4;
                const size_t b = static_cast<size_t>(column.second) * 4;
                const float wx = column.weight, wy = line.weight;
                for (int c = 0; c < 4; ++c) {
                    const float low = below[a + c] + (below[b + c] - below[a + c]) * wx;
                    const float high = above[a + c] + (above[b + c] - above[a + c]) * wx;
                    paint[c] = low + (high - low) * wy;
                }
            }
            // The canvas over the white paper, then the cover over both.
            const float paper = 255.0f - paint[3];
            const float keep = (255.0f - over[3]) / 255.0f;
            for (int c = 0; c < 3; ++c) pixel[c] = toByte(over[c] + (paint[c] + paper) * keep);
            pixel[3] = 255;
        }
    }
    return out;
}
