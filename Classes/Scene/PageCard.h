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
// inside it.
inline float scaleFor(const tin::Size& size) {
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    if (size.width <= kBoxWidth && size.height <= kBoxHeight) return 1.0f;
    return std::min(kBoxWidth / size.width, kBoxHeight / size.height) - 0.09f;
}

}  // namespace pagecard
