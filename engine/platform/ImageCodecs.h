#pragma once
// The PNG (libpng) and JPEG (libjpeg-turbo) codecs behind Image. Each
// traps its library's errors (longjmp back to the entry point) and turns
// them into a false result with the library's message.
#include <cstddef>
#include <string>
#include <vector>

namespace tin {

// Pictures above this many pixels are refused (a forged header must not
// allocate gigabytes): 64 M pixels, 256 MB of RGBA.
constexpr unsigned long long kMaxImagePixels = 64ull * 1024 * 1024;

// Decoders grow the pixels row by row and reserve at most this much ahead:
// a file that declares more rows than it holds costs only what it holds.
constexpr size_t kRowsReservedAtOnce = size_t(16) << 20;

struct DecodedPixels {
    std::vector<unsigned char> rgba;  // row 0 at the top
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

bool decodePng(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
               std::string* error);
// With a `fit` box (both sides above 0), a JPEG larger than the box is
// decoded at the smallest of the eighths of its size the library offers
// that still covers the picture fitted into the box (proportions kept).
bool decodeJpeg(const unsigned char* bytes, size_t size, int maxDimension, DecodedPixels* out,
                std::string* error, int fitWidth = 0, int fitHeight = 0);

// Reduces `pixels` to fit within maxWidth x maxHeight, proportions kept:
// each pixel the average of the ones it covers (colour weighted by alpha).
// A picture that fits already is left as it is.
void shrinkToFit(DecodedPixels* pixels, int maxWidth, int maxHeight);

bool encodePng(const unsigned char* rgba, int width, int height, bool withAlpha, int compressionLevel,
               std::vector<unsigned char>* out, std::string* error);
bool encodeJpeg(const unsigned char* rgba, int width, int height, int quality,
                std::vector<unsigned char>* out, std::string* error);

}  // namespace tin
