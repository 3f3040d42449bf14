/*
 * Maps colours in a segmented picture back to the regions they stand for. A colour is turned into
 * a palette index by one shared test, on which both the bounding-box scan and the nearest-pixel
 * search rest. The pattern's region count stays zero until its fill is over, so before that no
 * region is found.
 */
#include "RegionLookup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Segmentation.h"

int regionIndex(const Pattern& pattern, const tin::Color4B& colour) {
    int index = 0;
    if (!regionPaletteIndex(colour, Pattern::_patternColorStep, &index)) return -1;
    const std::vector<tin::Color4B>& palette = pattern.getPalette();
    // The computed index is only a candidate: it must be below the count of regions filled, and
    // its palette entry must equal the colour exactly, alpha included.
    const bool handedOut = index < pattern.getNextColor() && index < static_cast<int>(palette.size()) &&
                           palette[static_cast<size_t>(index)] == colour;
    return handedOut ? index : -1;
}

bool isRegionColour(const Pattern& pattern, const tin::Color4B& colour) {
    return regionIndex(pattern, colour) >= 0;
}

std::vector<PixelRect> allRegionBounds(const Pattern& pattern) {
    const LineArtPixels& pixels = pattern.getPixels();
    const int width = pixels.getWidth();
    // Whole rows only, and no division when the width is zero.
    const int height = width > 0 ? std::min(pixels.getHeight(), pixels.getPixelCount() / width) : 0;
    const int regions = std::max(0, pattern.getNextColor());
    std::vector<int> x0(regions, INT_MAX), y0(regions, INT_MAX), x1(regions, -1), y1(regions, -1);
    const unsigned char* bytes = pixels.getBytes();
    // Run by run of one colour: a region's pixels lie in long runs.
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bytes + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width;) {
            const unsigned char* p = row + static_cast<size_t>(x) * 4;
            int end = x + 1;
            while (end < width && std::memcmp(row + static_cast<size_t>(end) * 4, p, 4) == 0) ++end;
            const int i = regionIndex(pattern, tin::Color4B(p[0], p[1], p[2], p[3]));
            if (i >= 0) {
                x0[i] = std::min(x0[i], x), x1[i] = std::max(x1[i], end - 1);
                // Rows come in ascending order, so the latest one is the maximum.
                y0[i] = std::min(y0[i], y), y1[i] = y;
            }
            x = end;
        }
    }
    std::vector<PixelRect> bounds(regions);
    // A region without pixels still has -1 here and keeps its default rectangle.
    for (int i = 0; i < regions; ++i)
        if (x1[i] >= 0) bounds[i] = PixelRect{x0[i], y0[i], x1[i] - x0[i] + 1, y1[i] - y0[i] + 1};
    return bounds;
}

bool nearestRegionPixel(const Pattern& pattern, int x, int y, float radius, int* foundX, int* foundY) {
    // Written this way round, the test also turns away NaN.
    if (!(radius >= 0)) return false;
    const int reach = static_cast<int>(std::floor(std::min(radius, 4096.0f)));
    // Distances are compared squared: radius 1.5 gives reach 1 and limit 2, so diagonal neighbours
    // count.
    const long long limit = static_cast<long long>(std::floor(static_cast<double>(radius) * radius));
    long long best = LLONG_MAX;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const long long d = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
            // On equal distance the first pixel found stays, the cheap tests sparing most colour
            // lookups.
            if (d > limit || d >= best || !pattern.checkBounds(x + dx, y + dy)) continue;
            if (!isRegionColour(pattern, pattern.getPixelColor(x + dx, y + dy))) continue;
            best = d;
            *foundX = x + dx;
            *foundY = y + dy;
        }
    return best != LLONG_MAX;
}
