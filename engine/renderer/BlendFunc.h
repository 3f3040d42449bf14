#pragma once
// A blend function as the pair of GL ES blend factors (source, destination).
// (GL_ONE, GL_ZERO) means "no blending": the state cache then switches
// GL_BLEND off instead of blending with factors that change nothing.
#include "engine/renderer/GL.h"

namespace tin {

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ZERO;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(GLenum s, GLenum d) : src(s), dst(d) {}
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    bool isDisabled() const { return src == GL_ONE && dst == GL_ZERO; }

    // Blending off: the source replaces the destination.
    static const BlendFunc DISABLE;
    // "Over" for premultiplied colours (textures loaded by the cache, render targets).
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // "Over" for straight-alpha colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Adds the source, weighted by its alpha (sparkles, glows).
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};

}  // namespace tin
