#pragma once
// Pictures the engine showcase draws itself (so it needs no asset files):
// soft discs and rounded squares, cached in the TextureCache under their keys.
#include "engine/base/Math.h"

namespace tin {
class Texture2D;
}

// A disc of `diameter` pixels with an anti-aliased edge.
tin::Texture2D* discTexture(int diameter, const tin::Color4B& color);
// A square with rounded corners and a darker rim.
tin::Texture2D* tileTexture(int size, const tin::Color4B& color);
