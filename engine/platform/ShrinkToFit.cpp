// A box filter: each target pixel averages the source pixels whose centres
// fall in its share of the picture. Colour is weighted by alpha, so a
// transparent pixel's (meaningless) colour does not darken an edge.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/ImageCodecs.h"

namespace tin {

namespace {

// The source columns (or rows) [first, end) that target `index` of `target`
// covers out of `source`: never empty, together every source one once.
void span(int index, int target, int source, int* first, int* end) {
    *first = static_cast<int>(static_cast<long long>(index) * source / target);
    *end = std::max(*first + 1, static_cast<int>(static_cast<long long>(index + 1) * source / target));
}

}  // namespace

void shrinkToFit(DecodedPixels* pixels, int maxWidth, int maxHeight) {
    const int width = pixels->width, height = pixels->height;
    if (maxWidth <= 0 || maxHeight <= 0 || width <= 0 || height <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    const double fit =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    const int toWidth = std::clamp(static_cast<int>(std::lround(width * fit)), 1, maxWidth);
    const int toHeight = std::clamp(static_cast<int>(std::lround(height * fit)), 1, maxHeight);
    std::vector<unsigned char> out(static_cast<size_t>(toWidth) * toHeight * 4);
    const unsigned char* in = pixels->rgba.data();
    for (int ty = 0; ty < toHeight; ++ty) {
        int y0, y1;
        span(ty, toHeight, height, &y0, &y1);
        for (int tx = 0; tx < toWidth; ++tx) {
            int x0, x1;
            span(tx, toWidth, width, &x0, &x1);
            uint64_t colour[3] = {0, 0, 0};
            uint64_t alpha = 0;
            for (int y = y0; y < y1; ++y) {
                const unsigned char* p = in + (static_cast<size_t>(y) * width + x0) * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    for (int c = 0; c < 3; ++c) colour[c] += static_cast<uint64_t>(p[c]) * p[3];
                    alpha += p[3];
                }
            }
            const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
            unsigned char* q = out.data() + (static_cast<size_t>(ty) * toWidth + tx) * 4;
            for (int c = 0; c < 3; ++c)
                q[c] = alpha ? static_cast<unsigned char>((colour[c] + alpha / 2) / alpha) : 0;
            q[3] = static_cast<unsigned char>((alpha + count / 2) / count);
        }
    }
    pixels->rgba = std::move(out);
    pixels->width = toWidth;
    pixels->height = toHeight;
}

}  // namespace tin
