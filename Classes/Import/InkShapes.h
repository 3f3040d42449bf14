#pragma once
// The shape operations of a page's ink mask (1 ink, 0 paper), all through
// exact Euclidean distances, so a radius means the same in every direction
// and no step grows with it. Beyond the mask's edge there is no ink.
#include <cstdint>
#include <functional>
#include <vector>

#include "Plane.h"

// For every pixel, the squared Euclidean distance to the nearest pixel whose
// value is `feature` (0 on such a pixel). With `edgeIsFeature`, every pixel
// beyond the mask's edge counts as one; otherwise a mask without any such
// pixel gives kFarAway everywhere.
constexpr int32_t kFarAway = 1 << 28;
std::vector<int32_t> squaredDistanceTo(const Plane& mask, uint8_t feature, bool edgeIsFeature);

// Ink grown by a disc of squared radius r2: pixels within it of any ink.
Plane dilated(const Plane& ink, int32_t r2);
// Ink whose disc of squared radius r2 lies wholly on ink.
Plane eroded(const Plane& ink, int32_t r2);
// Every line as wide as a disc of squared radius r2: the parts no such disc
// covers while lying on the ink grow by the disc, but for pieces of fewer
// than `bump` pixels (the bumps of a jagged edge); lines that were wide
// enough keep their width.
Plane thickened(const Plane& ink, int32_t r2, int bump);
// Gaps between lines closed: grown by radius, then shrunk by it.
Plane closed(const Plane& ink, int radius);

// An 8-connected piece of ink.
struct InkPiece {
    PixelBox box;
    int pixels = 0;
};
// Every piece of ink, with `labels` (when not null) giving each pixel its
// piece's place in the list, -1 on paper.
std::vector<InkPiece> inkPieces(const Plane& ink, std::vector<int32_t>* labels);
// Clears the pieces for which `drop` holds; returns how many it cleared.
int removeInkPieces(Plane& ink, const std::function<bool(const InkPiece&)>& drop);
