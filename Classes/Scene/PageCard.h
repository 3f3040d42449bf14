#pragma once
// The cards of the page browser: a picture or a thumbnail is shown on a card
// whose box is 315 x 235 design units.
#include <algorithm>

#include "engine/base/Math.h"

namespace pagecard {

constexpr float kBoxWidth = 315.0f;
constexpr float kBoxHeight = 235.0f;

// The scale the card shows an image of `size` at. The colouring scene writes
// its thumbnails at the size a card shows its snapshot, so a thumbnail that
// fits the box is shown at its own size; larger images (the line art, a
// full-size thumbnail of an earlier version) are fitted to the box, a little
// inside it. The margin is a fixed 0.09 off the fitting scale; for an image
// so large that this would leave less than half the fit (or a scale below
// zero: a server picture several thousand pixels tall), half the fit.
inline float scaleFor(const tin::Size& size) {
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    if (size.width <= kBoxWidth && size.height <= kBoxHeight) return 1.0f;
    const float fit = std::min(kBoxWidth / size.width, kBoxHeight / size.height);
    return std::max(fit - 0.09f, fit / 2);
}

}  // namespace pagecard
