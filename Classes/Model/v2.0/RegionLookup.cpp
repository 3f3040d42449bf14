#include "RegionLookup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

const int kFirstLevel = 10;
const int kLastLevel = 250;

// The palette index of a colour, when its channels are palette levels.
bool paletteIndex(const tin::Color4B& c, int step, int* index) {
    if (c.a != 255 || step <= 0) return false;
    const int levels = (kLastLevel - kFirstLevel) / step + 1;
    int idx = 0;
    int weight = 1;
    for (unsigned char v : {c.r, c.g, c.b}) {
        if (v < kFirstLevel || v > kLastLevel || (v - kFirstLevel) % step != 0) return false;
        idx += (v - kFirstLevel) / step * weight;
        weight *= levels;
    }
    *index = idx;
    return true;
}

}  // namespace

bool isRegionColour(const Pattern& pattern, const tin::Color4B& colour) {
    int index = 0;
    if (!paletteIndex(colour, Pattern::_patternColorStep, &index)) return false;
    const std::vector<tin::Color4B>& palette = pattern.getPalette();
    return index < pattern.getNextColor() && index < static_cast<int>(palette.size()) &&
           palette[static_cast<size_t>(index)] == colour;
}

bool nearestRegionPixel(const Pattern& pattern, int x, int y, float radius, int* foundX, int* foundY) {
    if (!(radius >= 0)) return false;
    const int reach = static_cast<int>(std::floor(std::min(radius, 4096.0f)));
    const long long limit = static_cast<long long>(std::floor(static_cast<double>(radius) * radius));
    long long best = LLONG_MAX;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const long long d = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
            if (d > limit || d >= best || !pattern.checkBounds(x + dx, y + dy)) continue;
            if (!isRegionColour(pattern, pattern.getPixelColor(x + dx, y + dy))) continue;
            best = d;
            *foundX = x + dx;
            *foundY = y + dy;
        }
    return best != LLONG_MAX;
}

PixelRect regionBounds(const Pattern& pattern, const tin::Color4B& colour) {
    const LineArtPixels& pixels = pattern.getPixels();
    const int width = pixels.getWidth();
    const int height = width > 0 ? std::min(pixels.getHeight(), pixels.getPixelCount() / width) : 0;
    const unsigned char* bytes = pixels.getBytes();
    const unsigned char wanted[4] = {colour.r, colour.g, colour.b, colour.a};
    uint32_t key;
    std::memcpy(&key, wanted, 4);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bytes + static_cast<size_t>(y) * width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
            if (v != key) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return PixelRect();
    return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
