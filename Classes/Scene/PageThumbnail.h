#pragma once
// The page browser's thumbnail of a coloured page, composed on the CPU from
// the canvas as it is read back for the progress file: white paper, the
// canvas sampled as the GPU samples it (bilinear, premultiplied, clamped to
// its edges), and over both the cover, everything the colouring layer
// draws above the canvas (the line art), drawn once by the GPU at the
// card's size because it never changes while the page is open. So a save
// draws nothing and can compose the thumbnail on a helper thread.
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/PixelRows.h"

class PageThumbnail {
public:
    // Where the canvas lies in the thumbnail: the canvas texel (x from the
    // left, y from the bottom, texel centres at .5) under the centre of the
    // thumbnail's bottom-left pixel, and the texel steps of one pixel right
    // and one pixel up (the canvas is drawn unrotated: `right` has no y and
    // `up` no x).
    struct Placement {
        tin::Vec2 origin;
        tin::Vec2 right;
        tin::Vec2 up;
    };

    // `cover`: premultiplied rows, bottom first, the thumbnail's size.
    void setCover(tin::PixelRows cover, const Placement& placement);
    bool isReady() const { return !m_cover.empty(); }
    int getWidth() const { return m_cover.width; }
    int getHeight() const { return m_cover.height; }

    // The thumbnail, opaque RGBA rows from the top, over the premultiplied
    // canvas read back bottom row first.
    std::vector<unsigned char> compose(const tin::PixelRows& canvas) const;

private:
    tin::PixelRows m_cover;
    Placement m_placement;
};
