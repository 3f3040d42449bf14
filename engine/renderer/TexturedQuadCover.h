#pragma once
// How little of a textured quad drawn with the built-in texture * colour
// program must be drawn, from what its texture knows of its alpha (see
// Texture2D::isOpaque, getVisibleRect). Both rules leave every pixel of the
// target as drawing the whole quad with the given blend would.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/renderer/BlendFunc.h"

namespace tin {

class Texture2D;

// No blending for an opaque texture drawn "over" at full opacity: it
// replaces what is under it.
BlendFunc blendForCover(const Texture2D& texture, const BlendFunc& blend, uint8_t opacity);

// A quad showing the texels `texels` (in texels, y from the first row) over
// `rect` (node space; the first row at the top unless flipped vertically).
struct TexturedRect {
    Rect rect;
    Rect texels;
    bool flippedX = false;
    bool flippedY = false;
};

enum class Cover { Whole, Narrowed, Nothing };

// Narrows the quad (rect and texels) to the texture's visible rectangle with
// one texel more on every side (linear filtering reads the neighbours of a
// sample), when the blend leaves the target as it is under fully transparent
// texels. Only a quad that loses at least half its area is narrowed: the
// moved corners can change the rounding of a filtered sample by one level,
// which is not worth a small saving.
Cover narrowToVisible(const Texture2D& texture, const BlendFunc& blend, TexturedRect* quad);

// The texture coordinates (0..1, t from the first row) of a quad's texels.
Rect textureCoordinates(const Texture2D& texture, const Rect& texels);

}  // namespace tin
