#pragma once
// The segmentation of a line-art image into regions. The scan meets pixels
// row by row from the bottom of the image up to its second row, each row
// from the second column on; every pixel still fully transparent when met
// seeds a fill of its whole area (the 4-connected pixels that are not
// boundary pixels) with the next region colour.
//
// The areas are found by labelling runs of non-boundary pixels in two
// sequential passes instead of walking each area through a seed stack: the
// result is the one the seed fill gives, at the cost of streaming the image
// twice, where the seed fill hops from row to row of a region and waits on
// memory at every step.
#include <atomic>
#include <vector>

#include "LineArtPixels.h"

// The region colours in the order they are handed out: red varies fastest,
// then green, then blue, each from 10 to 250 in steps of `step`.
std::vector<tin::Color4B> makeRegionPalette(int step);
// The place in that palette of a colour whose channels are its levels;
// false for any other colour.
bool regionPaletteIndex(const tin::Color4B& colour, int step, int* index);

struct SegmentationResult {
    int regions = 0;     // palette colours handed out
    int uncoloured = 0;  // areas left as they were once the palette ran out
};

// Fills the areas against an opaque black boundary with the pixels'
// boundary tolerance. Progress rises to (height - 1) / height, the fraction
// of rows a seed scan visits; it never reaches 1.
SegmentationResult segmentRegions(LineArtPixels& pixels, const std::vector<tin::Color4B>& palette,
                                  std::atomic<float>& progress);
