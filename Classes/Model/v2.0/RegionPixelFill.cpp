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

bool RegionRuns::find(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
                      const PixelRect& area) {
    m_runs.clear();
    m_rowStart.assign(1, 0);
    if (region.a != 255) return false;
    const unsigned char regionBytes[4] = {region.r, region.g, region.b, region.a};
    const uint32_t want = word(regionBytes);
    const Span span = columnsOnMap(map, placement, area);
    for (int row = 0; row < area.height; ++row) {
        const int ty = mapRow(map, placement, area.y + row);
        int from = -1;
        for (int x = span.x0; ty >= 0 && x < span.x1; ++x) {
            const unsigned char* texel = texelAt(map, placement, x, ty);
            const bool painted = word(texel) == want;
            if (!painted && fateOf(texel, region) == Fate::Uncertain) return false;
            if (painted && from < 0) from = x - area.x;
            if (!painted && from >= 0) {
                m_runs.push_back(Run{from, x - area.x});
                from = -1;
            }
        }
        if (from >= 0) m_runs.push_back(Run{from, span.x1 - area.x});
        m_rowStart.push_back(m_runs.size());
    }
    return true;
}

void RegionRuns::paintRow(int row, const tin::Color4B& paint, unsigned char* pixels) const {
    if (row < 0 || static_cast<size_t>(row) + 1 >= m_rowStart.size()) return;
    // Sixteen pixels of the paint, copied a block at a time.
    const size_t kBlock = 16;
    unsigned char block[kBlock * 4];
    for (size_t i = 0; i < kBlock; ++i) {
        block[i * 4] = paint.r, block[i * 4 + 1] = paint.g;
        block[i * 4 + 2] = paint.b, block[i * 4 + 3] = paint.a;
    }
    for (size_t r = m_rowStart[static_cast<size_t>(row)]; r < m_rowStart[static_cast<size_t>(row) + 1]; ++r) {
        unsigned char* out = pixels + static_cast<size_t>(m_runs[r].from) * 4;
        size_t left = static_cast<size_t>(m_runs[r].to - m_runs[r].from);
        for (; left >= kBlock; left -= kBlock, out += sizeof block) std::memcpy(out, block, sizeof block);
        std::memcpy(out, block, left * 4);
    }
}
