// tintaro-segment: the colouring scene's own segmentation of a line-art
// picture, for the asset checks (tools/segment.py runs it).
//
// Reads from standard input a width and a height (two little-endian 32-bit
// numbers) and the picture's RGBA bytes, row 0 at the top, as the game
// decodes a PNG; writes to standard output one little-endian 32-bit region
// number per pixel in the same order: the region's place in the palette
// (0 for the first region the scan meets), or -1 for a boundary pixel or a
// pixel no fill reached. The tolerance is the colouring scene's.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "Model/v2.0/LineArtPixels.h"
#include "Model/v2.0/Pattern.h"
#include "Model/v2.0/Segmentation.h"

namespace {

constexpr int kSceneTolerance = 10;  // the colouring scene's setPattern(path, true, 10)
constexpr uint32_t kLargestSide = 16384;

bool readExactly(void* to, size_t bytes) {
    return std::fread(to, 1, bytes, stdin) == bytes;
}

uint32_t littleEndian(const unsigned char* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint32_t key(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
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

    LineArtPixels pixels;
    pixels.assign(rgba.data(), static_cast<int>(pixelCount), static_cast<int>(width),
                  static_cast<int>(height));
    pixels.setBoundaryTolerance(kSceneTolerance);
    const std::vector<tin::Color4B> palette = makeRegionPalette(Pattern::_patternColorStep);
    std::atomic<float> progress{0};
    const SegmentationResult result = segmentRegions(pixels, palette, progress);

    std::unordered_map<uint32_t, int32_t> regionOf;
    for (int i = 0; i < result.regions; ++i) {
        const tin::Color4B& c = palette[static_cast<size_t>(i)];
        const unsigned char bytes[4] = {c.r, c.g, c.b, c.a};
        regionOf.emplace(key(bytes), i);
    }
    std::vector<int32_t> regions(pixelCount, -1);
    const unsigned char* filled = pixels.getBytes();
    for (size_t i = 0; i < pixelCount; ++i) {
        auto it = regionOf.find(key(filled + i * 4));
        if (it != regionOf.end()) regions[i] = it->second;
    }
    if (std::fwrite(regions.data(), sizeof(int32_t), regions.size(), stdout) != regions.size()) {
        std::fprintf(stderr, "tintaro-segment: could not write the regions\n");
        return 1;
    }
    return 0;
}
