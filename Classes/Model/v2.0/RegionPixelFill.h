#pragma once
// A region's fill worked out on the CPU: the pixels the region-masked
// painter would paint with one opaque colour, in one pass over the region
// map, without drawing. Exact only where each texel's fate is certain: a
// texel the mask would paint partly (translucent) or that lies right at the
// mask's tolerance makes the whole fill refused, to be drawn instead.
#include "DirtyArea.h"
#include "LineArtPixels.h"

// Where the region map lies on the canvas: canvas pixel (x, y), y counted
// from the bottom, shows map texel (x + offsetX, offsetY - y), rows counted
// from the top. Canvas pixels beyond the map belong to no region.
struct MapPlacement {
    int offsetX = 0;
    int offsetY = 0;
};

// True when the masked painter's choice is certain for every texel of the
// map under `area`: each is the `region` colour (painted in full) or surely
// left. A texel the mask would paint partly (translucent) or that lies right
// at its tolerance of one level makes it false.
bool regionFillIsExact(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
                       const PixelRect& area);

// Writes `paint` into every canvas pixel of row `row` of `area` (row 0 at
// the bottom) whose texel is the `region` colour, leaving the others as
// they are: `pixels` holds the row's area.width RGBA pixels.
void paintRegionRow(const LineArtPixels& map, const tin::Color4B& region, const MapPlacement& placement,
                    const PixelRect& area, int row, const tin::Color4B& paint, unsigned char* pixels);
