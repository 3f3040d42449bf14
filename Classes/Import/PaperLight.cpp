#include "PaperLight.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kBlock = 8;  // the paper is estimated on a grid of 8 x 8 blocks
constexpr int kEdgeCells = 2;
constexpr int kDarkest = 16;  // paper no darker than this: a black photo is not amplified

// The largest (or smallest) value within `radius` cells along rows, then
// along columns.
template <typename Pick>
std::vector<float> extreme(const std::vector<float>& grid, int w, int h, int radius, Pick pick) {
    std::vector<float> rows(grid.size()), out(grid.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = grid[static_cast<size_t>(y) * w + x];
            for (int i = std::max(0, x - radius); i <= std::min(w - 1, x + radius); ++i)
                m = pick(m, grid[static_cast<size_t>(y) * w + i]);
            rows[static_cast<size_t>(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = rows[static_cast<size_t>(y) * w + x];
            for (int j = std::max(0, y - radius); j <= std::min(h - 1, y + radius); ++j)
                m = pick(m, rows[static_cast<size_t>(j) * w + x]);
            out[static_cast<size_t>(y) * w + x] = m;
        }
    return out;
}

float larger(float a, float b) {
    return std::max(a, b);
}
float smaller(float a, float b) {
    return std::min(a, b);
}

}  // namespace

Plane smoothed(const Plane& grey) {
    const int w = grey.width, h = grey.height;
    Plane rows(w, h, 0), out(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sum =
                grey.at(std::max(0, x - 1), y) + grey.at(x, y) + grey.at(std::min(w - 1, x + 1), y);
            rows.at(x, y) = static_cast<uint8_t>((sum + 1) / 3);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sum =
                rows.at(x, std::max(0, y - 1)) + rows.at(x, y) + rows.at(x, std::min(h - 1, y + 1));
            out.at(x, y) = static_cast<uint8_t>((sum + 1) / 3);
        }
    return out;
}

Plane flattenLight(const Plane& grey, int reach) {
    const int w = grey.width, h = grey.height;
    Plane out(w, h, 255);
    if (w <= 0 || h <= 0) return out;
    const int gw = (w + kBlock - 1) / kBlock, gh = (h + kBlock - 1) / kBlock;
    std::vector<float> grid(static_cast<size_t>(gw) * gh, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& cell = grid[static_cast<size_t>(y / kBlock) * gw + x / kBlock];
            cell = std::max(cell, static_cast<float>(grey.at(x, y)));
        }
    const int cells = std::max(1, (reach + kBlock - 1) / kBlock);
    // A closing: lines narrower than the reach vanish, while the edge of a
    // shadow or a change of light stays where it is. The darkest is taken
    // two cells wider than the brightest: the blocks and their interpolation
    // carry a bright side a block or two over a sharp edge (the table
    // round a photographed page), which would read as a line along it; the
    // bright side read a little darker only reads as paper.
    const std::vector<float> paper =
        extreme(extreme(grid, gw, gh, cells, larger), gw, gh, cells + kEdgeCells, smaller);
    for (int y = 0; y < h; ++y) {
        // Cell centres sit at (i + 0.5) * kBlock: interpolate between the four around.
        const float gy = std::clamp((y + 0.5f) / kBlock - 0.5f, 0.0f, static_cast<float>(gh - 1));
        const int y0 = static_cast<int>(gy), y1 = std::min(gh - 1, y0 + 1);
        const float fy = gy - y0;
        for (int x = 0; x < w; ++x) {
            const float gx = std::clamp((x + 0.5f) / kBlock - 0.5f, 0.0f, static_cast<float>(gw - 1));
            const int x0 = static_cast<int>(gx), x1 = std::min(gw - 1, x0 + 1);
            const float fx = gx - x0;
            const auto cell = [&](int cx, int cy) { return paper[static_cast<size_t>(cy) * gw + cx]; };
            const float top = cell(x0, y0) + (cell(x1, y0) - cell(x0, y0)) * fx;
            const float bottom = cell(x0, y1) + (cell(x1, y1) - cell(x0, y1)) * fx;
            const float level = std::max(static_cast<float>(kDarkest), top + (bottom - top) * fy);
            const float v = grey.at(x, y) * 255.0f / level;
            out.at(x, y) = static_cast<uint8_t>(std::min(255.0f, v + 0.5f));
        }
    }
    return out;
}
