/*
 * Decides how much of a textured quad needs blending and drawing, from the texture's opacity and
 * visible rectangle. A caller can have blendForCover drop blending, narrowToVisible shrink the
 * quad in place, and textureCoordinates turn the texels into coordinates. The last must come after
 * narrowing, because narrowing changes the texels.
 */
#include "engine/renderer/TexturedQuadCover.h"

#include <algorithm>

#include "engine/renderer/Texture2D.h"

namespace tin {

namespace {

// Fully transparent texels add nothing: their colour is zero (premultiplied)
// or weighted by their alpha, and the target is kept whole.
bool transparentChangesNothing(const BlendFunc& blend, bool premultiplied) {
    // GL_ONE with texels that are not premultiplied is refused: colour stored under zero alpha
    // would be added to the target.
    const bool keepsTarget = blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE;
    return keepsTarget && (blend.src == GL_SRC_ALPHA || (blend.src == GL_ONE && premultiplied));
}

}  // namespace

BlendFunc blendForCover(const Texture2D& texture, const BlendFunc& blend, uint8_t opacity) {
    // Opacity below 255 lets the target show through even an opaque texture, and a blend that adds
    // to the target needs it at any alpha, so both keep their blend.
    const bool over = blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return texture.isOpaque() && opacity == 255 && over ? BlendFunc::DISABLE : blend;
}

Cover narrowToVisible(const Texture2D& texture, const BlendFunc& blend, TexturedRect* quad) {
    if (!transparentChangesNothing(blend, texture.hasPremultipliedAlpha())) return Cover::Whole;
    const Rect& visible = texture.getVisibleRect();
    const Rect& t = quad->texels;
    const float x0 = std::max(t.getMinX(), visible.getMinX() - 1),
                x1 = std::min(t.getMaxX(), visible.getMaxX() + 1);
    const float y0 = std::max(t.getMinY(), visible.getMinY() - 1),
                y1 = std::min(t.getMaxY(), visible.getMaxY() + 1);
    // A quad of zero texel size also ends here, so the divisions below never divide by zero. The
    // quad is left unchanged.
    if (x0 >= x1 || y0 >= y1) return Cover::Nothing;
    if ((x1 - x0) * (y1 - y0) * 2 > t.size.width * t.size.height) return Cover::Whole;
    // Fractions of the texels, x from the left and y from the first row.
    const float fx0 = (x0 - t.getMinX()) / t.size.width, fx1 = (x1 - t.getMinX()) / t.size.width;
    const float fy0 = (y0 - t.getMinY()) / t.size.height, fy1 = (y1 - t.getMinY()) / t.size.height;
    // Texels 9 to 31 of 100 cover 0.09 to 0.31 of the width, or 0.69 to 0.91 when flipped.
    const float l = quad->flippedX ? 1 - fx1 : fx0, r = quad->flippedX ? 1 - fx0 : fx1;
    const float b = quad->flippedY ? fy0 : 1 - fy1, top = quad->flippedY ? fy1 : 1 - fy0;
    const Rect& q = quad->rect;
    quad->rect = Rect(q.getMinX() + l * q.size.width, q.getMinY() + b * q.size.height, (r - l) * q.size.width,
                      (top - b) * q.size.height);
    quad->texels = Rect(x0, y0, x1 - x0, y1 - y0);
    return Cover::Narrowed;
}

Rect textureCoordinates(const Texture2D& texture, const Rect& texels) {
    const float w = static_cast<float>(texture.getPixelsWide()),
                h = static_cast<float>(texture.getPixelsHigh());
    return Rect(texels.origin.x / w, texels.origin.y / h, texels.size.width / w, texels.size.height / h);
}

}  // namespace tin
