#pragma once
// A region's fill worked out on the CPU: the pixels the region-masked
// painter would paint with one opaque colour, found once per region from
// the region map, painted without drawing. Exact only where each texel's fate is certain: a
// texel the mask would paint partly (translucent) or that lies right at the
// mask's tolerance makes the whole fill refused, to be drawn instead.
#include <cstddef>
#include <vector>

#include "DirtyArea.h"
#include "LineArtPixels.h"

// Where the region map lies on the canvas: canvas pixel (x, y), y counted
// from the bottom, shows map texel (x + offsetX, offsetY - y), rows counted
// from the top. Canvas pixels beyond the map belong to no region.
struct MapPlacement {
    int offsetX = 0;
    int offsetY = 0;
};

// A region's pixels on the canvas within an area, as runs row by row
// (columns relative to the area, row 0 at its bottom).
class RegionRuns {
public:
    struct Run {
        int from, to;  // [from, to)
    };
    // The runs of the `region` colour's texels under `area`. False when the
    // masked painter's choice is not certain for every texel there: a texel
    // it would paint partly (translucent) or that lies right at its
    // tolerance of one level; each other texel is the region colour
    // (painted in full) or surely left.
    bool find(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
              const PixelRect& area);
    // Writes `paint` into the region's pixels of a row of the area, leaving
    // the others as they are: `pixels` holds the row's area.width RGBA pixels.
    void paintRow(int row, const tin::Color4B& paint, unsigned char* pixels) const;
    size_t runCount() const { return m_runs.size(); }

private:
    std::vector<Run> m_runs;
    std::vector<size_t> m_rowStart;  // the first run of each row, and one past the last
};
