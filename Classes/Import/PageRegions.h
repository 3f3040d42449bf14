#pragma once
// A page's regions as the colouring scene finds them: the ink drawn as its
// outlines (opaque black on transparent paper) and cut by the scene's own
// segmentation, with its boundary tolerance and region palette.
#include <cstdint>
#include <vector>

#include "Plane.h"

struct PageRegions {
    int count = 0;
    // Per pixel, row 0 at the top: the region's place in the palette (0 for
    // the first the segmentation meets), or -1 on an outline.
    std::vector<int32_t> regionOf;
};

// The RGBA page of an ink mask: (0, 0, 0, 255) on ink, (0, 0, 0, 0) elsewhere.
std::vector<unsigned char> pagePixels(const Plane& ink);

PageRegions segmentPage(const Plane& ink);
// The same for any line-art picture of width x height RGBA pixels, as the
// colouring scene would cut it.
PageRegions segmentPicture(const unsigned char* rgba, int width, int height);

// Fills with ink every region narrower than `across` pixels at its widest
// inscribed circle (twice the distance from its deepest pixel to the
// nearest pixel outside it, the mask's edge included); returns how many.
int mergeNarrowRegions(Plane& ink, const PageRegions& regions, int across);
