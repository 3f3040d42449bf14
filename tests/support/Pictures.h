#pragma once
// Pictures written as files at test time, through our own encoder (the
// decoders of other programs check that encoder where it matters).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Image.h"

namespace tin::test {

// Saves width * height RGBA bytes (row 0 at the top) as PNG or JPEG, by the
// extension of `path`; false when the pixels or the file are refused.
inline bool writeRgba(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                      int height) {
    Image image;
    return image.initWithRawData(rgba.data(), width, height) && image.saveToFile(path, true);
}

// Saves a width x height picture whose pixel (x, y), y from the top, is `at(x, y)`.
inline bool writePicture(const std::string& path, int width, int height,
                         const std::function<Color4B(int, int)>& at) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color4B c = at(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return writeRgba(path, rgba, width, height);
}

}  // namespace tin::test
