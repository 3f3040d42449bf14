#pragma once
// A line-art picture of realistic density for the benchmarks: many closed
// shapes and crossing strokes drawn with anti-aliased outlines 3 to 4 units
// wide over a transparent ground, like the pictures of a colouring book.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tinbench {

inline void inkDisc(std::vector<unsigned char>& px, int w, int h, float cx, float cy, float radius) {
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
              x1 = std::min(w - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
              y1 = std::min(h - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            unsigned char& a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
            a = std::max(a, static_cast<unsigned char>(cover * 255.0f + 0.5f));
        }
}

// Ink along a path, one disc per half unit.
template <typename F>
void inkPath(std::vector<unsigned char>& px, int w, int h, float length, float width, F at) {
    const int steps = std::max(2, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
        float x, y;
        at(static_cast<float>(i) / steps, &x, &y);
        inkDisc(px, w, h, x, y, width / 2);
    }
}

inline std::vector<unsigned char> makeLineArtPicture(int w, int h, unsigned seed = 7) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // A larger picture is the same drawing at a larger scale, with outlines
    // of the same 3 to 4 units.
    const float scale = std::sqrt(static_cast<float>(w) * h / (1024.0f * 768.0f));
    const int shapes = 90;
    for (int i = 0; i < shapes; ++i) {
        const float cx = u(rng) * w, cy = u(rng) * h;
        const float rx = (10 + u(rng) * 90) * scale, ry = (10 + u(rng) * 90) * scale;
        const float width = 3.0f + u(rng);
        inkPath(px, w, h, 6.3f * std::max(rx, ry), width, [&](float t, float* x, float* y) {
            *x = cx + rx * std::cos(6.2831853f * t);
            *y = cy + ry * std::sin(6.2831853f * t);
        });
    }
    const int strokes = 40;
    for (int i = 0; i < strokes; ++i) {
        const float x0 = u(rng) * w, y0 = u(rng) * h, x1 = u(rng) * w, y1 = u(rng) * h;
        const float bend = (u(rng) - 0.5f) * 200 * scale;
        const float width = 3.0f + u(rng);
        inkPath(px, w, h, std::hypot(x1 - x0, y1 - y0) + std::fabs(bend), width,
                [&](float t, float* x, float* y) {
                    const float b = bend * 4 * t * (1 - t);
                    *x = x0 + (x1 - x0) * t - (y1 - y0) * b / std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
                    *y = y0 + (y1 - y0) * t + (x1 - x0) * b / std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
                });
    }
    // A frame round the picture, as every page has.
    for (float t = 2.0f; t < 5.0f; t += 1.0f) {
        inkPath(px, w, h, static_cast<float>(w), 1.0f, [&](float s, float* x, float* y) {
            *x = s * w;
            *y = t;
        });
        inkPath(px, w, h, static_cast<float>(w), 1.0f, [&](float s, float* x, float* y) {
            *x = s * w;
            *y = h - t;
        });
        inkPath(px, w, h, static_cast<float>(h), 1.0f, [&](float s, float* x, float* y) {
            *x = t;
            *y = s * h;
        });
        inkPath(px, w, h, static_cast<float>(h), 1.0f, [&](float s, float* x, float* y) {
            *x = w - t;
            *y = s * h;
        });
    }
    return px;
}

}  // namespace tinbench
