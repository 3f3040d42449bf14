#pragma once
// RGBA8 pixels as some source holds them, without a copy: an Image (row 0
// at the top, straight alpha) or a framebuffer read back as it is (row 0 at
// the bottom, colours premultiplied by alpha).
#include <cstddef>
#include <vector>

namespace tin {

struct PixelRowsView {
    const unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    bool bottomUp = false;       // row 0 of the buffer is the picture's bottom row
    bool premultiplied = false;  // colours are multiplied by alpha

    // The picture's row `y`, counted from the top.
    const unsigned char* rowFromTop(int y) const {
        const int stored = bottomUp ? height - 1 - y : y;
        return rgba + static_cast<size_t>(stored) * static_cast<size_t>(width) * 4;
    }
};

// Divides the colours of `bytes` bytes of RGBA by their alpha, rounding.
inline void unpremultiplyRgba(unsigned char* p, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            const unsigned v = (p[i + c] * 255u + a / 2) / a;
            p[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}

// A framebuffer's pixels, read back in GL's order (bottom row first).
struct PixelRows {
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    bool premultiplied = false;

    bool empty() const { return rgba.empty(); }
    PixelRowsView view() const { return {rgba.data(), width, height, true, premultiplied}; }
};

}  // namespace tin
