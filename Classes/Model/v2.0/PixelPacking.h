#pragma once
// Packs RGBA pixels for keeping: runs of one pixel value are stored once
// with their length, the rest as they are, and the whole is deflated. A
// painted picture is mostly flat colour, so a rectangle the size of the
// canvas packs in about the time of one copy of it (deflate alone takes ten
// times as long on such a rectangle, since it looks for matches byte by byte).
#include <cstddef>
#include <vector>

// The pixels of `height` rows of `width` pixels, each row `stride` bytes
// after the previous one. Empty when deflate fails.
std::vector<unsigned char> packPixels(const unsigned char* rows, int width, int height, size_t stride);
// Unpacks exactly `pixels` pixels into `out`; false (out partly written)
// when the packed bytes are not such pixels.
bool unpackPixels(const std::vector<unsigned char>& packed, unsigned char* out, size_t pixels);
