#pragma once
// The saved progress picture against the canvas it was drawn into: what the
// canvas must show once the picture is drawn back over its white paper, and
// the canvas's painting laid over the picture when the canvas does not hold
// it (its drawing failed, or the GL context took the canvas's texels).
//
// The picture is centred on the canvas on whole pixels, as the scene draws
// it; only the part of it that lies on the canvas is looked at.
#include "engine/base/Math.h"
#include "engine/platform/PixelRows.h"

namespace tin {
class Image;
}

namespace progresspixels {

// Where the centre of a `pictureWidth` x `pictureHeight` picture goes on a
// canvas of that many pixels (from its bottom-left) so that it lies centred
// on whole pixels, texel on pixel: the placement the two below assume.
tin::Vec2 centreOn(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight);

// Whether `canvas` (read back as GL holds it) shows `progress` drawn over
// opaque white, each channel within two levels (rounding of the upload and
// the blend).
bool canvasShows(const tin::PixelRowsView& canvas, const tin::Image& progress);

// Where `canvas` is still blank (white paper or transparent), the progress
// picture as it would have been drawn back; the painting elsewhere.
void layUnder(tin::PixelRows* canvas, const tin::Image& progress);

}  // namespace progresspixels
