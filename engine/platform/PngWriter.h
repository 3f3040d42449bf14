#pragma once
// Writes PNG files from RGBA rows: 8 bits per channel, with or without
// alpha, each row "sub"-filtered (runs of one colour become runs of zeros,
// which deflate squeezes well even at its fastest levels). A large picture
// is deflated in horizontal stripes on several threads, joined into the one
// zlib stream every PNG decoder reads. Premultiplied or bottom-up sources are
// converted row by row as they are filtered, without a copy of the picture.
#include <string>
#include <vector>

#include "engine/platform/PixelRows.h"

namespace tin {

struct PngWriteOptions {
    bool withAlpha = true;
    int compressionLevel = 1;  // zlib's 0..9
};

// False with the reason in *error (out is cleared then).
bool encodePngRows(const PixelRowsView& pixels, const PngWriteOptions& options,
                   std::vector<unsigned char>* out, std::string* error);

// encodePngRows, then written atomically to `path`; false with a logged reason.
bool writePngFile(const PixelRowsView& pixels, const PngWriteOptions& options, const std::string& path);

}  // namespace tin
