#include "RegionPixelFill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

enum class Fate { Painted, Left, Uncertain };

// The mask keeps a texel S of region colour c when every channel has
// |S - c * S.a / 255| <= 1 level (and S.a > 0), i.e. |255 S - c S.a| <= 255;
// at equality float rounding decides. A kept texel is painted in full only
// when opaque.
Fate fateOfOpaque(const unsigned char* s, const tin::Color4B& c) {
    const int d = std::max({std::abs(s[0] - c.r), std::abs(s[1] - c.g), std::abs(s[2] - c.b)});
    return d == 0 ? Fate::Painted : d == 1 ? Fate::Uncertain : Fate::Left;
}

// A translucent texel may be stored straight or premultiplied (the region
// map as segmented, or the line art as loaded): it is left only when no
// reading of it comes near the region colour.
Fate fateOfTranslucent(const unsigned char* s, const tin::Color4B& c) {
    const int a = s[3];
    const int region[3] = {c.r, c.g, c.b};
    for (int reading = 0; reading < 3; ++reading) {
        bool fails = false;
        for (int ch = 0; ch < 3 && !fails; ++ch) {
            int v = s[ch];
            if (reading == 1) v = v * a / 255;
            if (reading == 2) v = (v * a + 254) / 255;
            fails = std::abs(255 * v - region[ch] * a) > 255;
        }
        if (!fails) return Fate::Uncertain;
    }
    return Fate::Left;
}

Fate fateOf(const unsigned char* s, const tin::Color4B& c) {
    if (s[3] == 0) return Fate::Left;
    return s[3] == 255 ? fateOfOpaque(s, c) : fateOfTranslucent(s, c);
}

uint32_t word(const unsigned char* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// The map columns [x0, x1) of the area that lie on the map, and the map row
// of a canvas row (-1 off the map).
struct Span {
    int x0, x1;
};
Span columnsOnMap(const LineArtPixels& map, const MapPlacement& placement, const PixelRect& area) {
    return Span{std::max(area.x, -placement.offsetX),
                std::min(area.x + area.width, map.getWidth() - placement.offsetX)};
}
int mapRow(const LineArtPixels& map, const MapPlacement& placement, int canvasRow) {
    const int ty = placement.offsetY - canvasRow;
    return ty >= 0 && ty < map.getHeight() ? ty : -1;
}
const unsigned char* texelAt(const LineArtPixels& map, const MapPlacement& placement, int x, int ty) {
    return map.getBytes() + (static_cast<size_t>(ty) * map.getWidth() + x + placement.offsetX) * 4;
}

}  // namespace

bool regionFillIsExact(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
                       const PixelRect& area) {
    if (region.a != 255) return false;
    const Span span = columnsOnMap(map, placement, area);
    for (int row = 0; row < area.height; ++row) {
        const int ty = mapRow(map, placement, area.y + row);
        if (ty < 0) continue;
        const unsigned char* texel = texelAt(map, placement, span.x0, ty);
        for (int x = span.x0; x < span.x1; ++x, texel += 4)
            if (fateOf(texel, region) == Fate::Uncertain) return false;
    }
    return true;
}

void paintRegionRow(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
                    const PixelRect& area, int row, const tin::Color4B& paint, unsigned char* pixels) {
    const int ty = mapRow(map, placement, area.y + row);
    const Span span = columnsOnMap(map, placement, area);
    if (ty < 0 || span.x1 <= span.x0) return;
    const unsigned char regionBytes[4] = {region.r, region.g, region.b, region.a};
    const unsigned char paintBytes[4] = {paint.r, paint.g, paint.b, paint.a};
    const uint32_t want = word(regionBytes);
    const uint32_t value = word(paintBytes);
    const unsigned char* texels = texelAt(map, placement, span.x0, ty);
    unsigned char* out = pixels + static_cast<size_t>(span.x0 - area.x) * 4;
    // Without branches: region edges are too many for a branch to guess.
    for (size_t i = 0, n = static_cast<size_t>(span.x1 - span.x0); i < n; ++i) {
        const uint32_t now = word(texels + i * 4) == want ? value : word(out + i * 4);
        std::memcpy(out + i * 4, &now, 4);
    }
}
