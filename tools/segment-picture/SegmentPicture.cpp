// tintaro-segment: the colouring scene's own segmentation of a line-art
// picture, for the asset checks (tools/segment.py runs it).
//
// Reads from standard input a width and a height (two little-endian 32-bit
// numbers) and the picture's RGBA bytes, row 0 at the top, as the game
// decodes a PNG; writes to standard output one little-endian 32-bit region
// number per pixel in the same order: the region's place in the palette
// (0 for the first region the scan meets), or -1 for a boundary pixel or a
// pixel no fill reached. The tolerance is the colouring scene's.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Import/PageRegions.h"

namespace {

constexpr uint32_t kLargestSide = 16384;

bool readExactly(void* to, size_t bytes) {
    return std::fread(to, 1, bytes, stdin) == bytes;
}

uint32_t littleEndian(const unsigned char* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

int main() {
    unsigned char header[8];
    if (!readExactly(header, sizeof header)) {
        std::fprintf(stderr, "tintaro-segment: no width and height on standard input\n");
        return 2;
    }
    const uint32_t width = littleEndian(header), height = littleEndian(header + 4);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        std::fprintf(stderr, "tintaro-segment: %u x %u is not a picture size this tool takes\n", width,
                     height);
        return 2;
    }
    const size_t pixelCount = static_cast<size_t>(width) * height;
    std::vector<unsigned char> rgba(pixelCount * 4);
    if (!readExactly(rgba.data(), rgba.size())) {
        std::fprintf(stderr, "tintaro-segment: fewer than %zu bytes of pixels on standard input\n",
                     rgba.size());
        return 2;
    }
    // The colouring scene's segmentation, its tolerance and palette, as the
    // page cleaning counts a page's regions.
    const PageRegions regions =
        segmentPicture(rgba.data(), static_cast<int>(width), static_cast<int>(height));
    if (std::fwrite(regions.regionOf.data(), sizeof(int32_t), regions.regionOf.size(), stdout) !=
        regions.regionOf.size()) {
        std::fprintf(stderr, "tintaro-segment: could not write the regions\n");
        return 1;
    }
    return 0;
}
