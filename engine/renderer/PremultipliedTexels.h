#pragma once
// The texels of a decoded image made ready for a texture, on any thread:
// premultiplied by alpha in their own buffer, with what that one pass found
// out of their alpha. The texture loader makes them beside the decoding, so
// that the main thread only copies them into GL.
#include <vector>

#include "engine/base/Math.h"

namespace tin {

struct PremultipliedTexels {
    std::vector<unsigned char> rgba;  // row 0 first, 4 bytes per texel
    int width = 0;
    int height = 0;
    // Every texel opaque (premultiplying then changed nothing).
    bool opaque = false;
    // The smallest rectangle of texels (y from the first row) outside which
    // every texel is fully transparent: the whole texture when opaque, empty
    // when every texel is transparent.
    Rect visible;
};

// Premultiplies `rgba` (width * height straight-alpha texels) in place, and
// hands it back with what it found.
PremultipliedTexels premultiplyTexels(std::vector<unsigned char>&& rgba, int width, int height);

}  // namespace tin
