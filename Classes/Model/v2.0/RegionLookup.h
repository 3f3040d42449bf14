#pragma once
// Questions about a segmented picture's pixels (column x from the left, row
// y from the top): is a pixel a region's, which region pixel lies nearest
// to a point, and where does a region lie. Read them only once the
// segmentation has ended.
#include <vector>

#include "DirtyArea.h"
#include "Pattern.h"

// A colour the segmentation handed out to a region (not an outline, not a
// pixel it left as it was, such as a glint enclosed by an outline).
bool isRegionColour(const Pattern& pattern, const tin::Color4B& colour);

// The region pixel nearest to (x, y) no farther than `radius`; false when
// there is none.
bool nearestRegionPixel(const Pattern& pattern, int x, int y, float radius, int* foundX, int* foundY);

// For every region, by its place in the palette, the smallest rectangle
// holding its pixels (x, y of its top-left pixel, rows counted from the
// top); empty for a region with no pixel left.
std::vector<PixelRect> allRegionBounds(const Pattern& pattern);
// The place in the palette of a region colour; -1 for any other colour.
int regionIndex(const Pattern& pattern, const tin::Color4B& colour);
