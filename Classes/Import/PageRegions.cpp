/*
 * Cuts line art into numbered regions and fills the narrow ones with ink. An ink mask is first
 * drawn as RGBA, the segmentation paints its regions in palette colours, and those colours are
 * read back as region numbers. Merging takes the numbers found for the same mask and changes only
 * the mask, so they no longer describe it afterwards.
 */
#include "PageRegions.h"

#include <algorithm>
#include <atomic>

#include "InkShapes.h"
#include "Model/v2.0/LineArtPixels.h"
#include "Model/v2.0/Pattern.h"
#include "Model/v2.0/Segmentation.h"

namespace {

// The colouring scene's boundary tolerance (GameSceneCanvas).
constexpr int kSceneTolerance = 10;

const std::vector<tin::Color4B>& scenePalette() {
    // Built once, from the same colour step that regionPaletteIndex is given below; with different
    // steps the painted colours would not read back as their indices.
    static const std::vector<tin::Color4B> palette = makeRegionPalette(Pattern::_patternColorStep);
    return palette;
}

}  // namespace

std::vector<unsigned char> pagePixels(const Plane& ink) {
    std::vector<unsigned char> rgba(ink.values.size() * 4, 0);
    for (size_t i = 0; i < ink.values.size(); ++i)
        if (ink.values[i]) rgba[i * 4 + 3] = 255;
    return rgba;
}

PageRegions segmentPage(const Plane& ink) {
    const std::vector<unsigned char> rgba = pagePixels(ink);
    return segmentPicture(rgba.data(), ink.width, ink.height);
}

PageRegions segmentPicture(const unsigned char* rgba, int width, int height) {
    PageRegions result;
    const int pixelCount = width > 0 && height > 0 ? width * height : 0;
    if (pixelCount == 0) return result;
    LineArtPixels pixels;
    pixels.assign(rgba, pixelCount, width, height);
    pixels.setBoundaryTolerance(kSceneTolerance);
    std::atomic<float> progress{0};
    result.count = segmentRegions(pixels, scenePalette(), progress).regions;
    result.regionOf.assign(static_cast<size_t>(pixelCount), -1);
    const unsigned char* painted = pixels.getBytes();
    for (int i = 0; i < pixelCount; ++i) {
        const unsigned char* p = painted + static_cast<size_t>(i) * 4;
        int index = 0;
        // Pixels that match no palette colour, or an index at or past the count, keep -1.
        if (regionPaletteIndex(tin::Color4B(p[0], p[1], p[2], p[3]), Pattern::_patternColorStep, &index) &&
            index < result.count)
            result.regionOf[i] = index;
    }
    return result;
}

int mergeNarrowRegions(Plane& ink, const PageRegions& regions, int across) {
    // Depths are measured before any pixel is filled, so filling one region cannot change
    // another's width.
    const std::vector<int32_t> depth = squaredDistanceTo(ink, 1, true);
    std::vector<int32_t> deepest(static_cast<size_t>(regions.count), 0);
    for (size_t i = 0; i < depth.size(); ++i) {
        const int32_t r = regions.regionOf[i];
        if (r >= 0) deepest[r] = std::max(deepest[r], depth[i]);
    }
    // 2 * sqrt(deepest) < across, in whole numbers.
    std::vector<char> narrow(deepest.size());
    int count = 0;
    // With across 5 the limit is 25: a deepest squared distance of 4 gives 16 and is narrow, 9
    // gives 36 and is kept.
    for (size_t r = 0; r < deepest.size(); ++r)
        if ((narrow[r] = 4ll * deepest[r] < static_cast<long long>(across) * across)) ++count;
    for (size_t i = 0; i < depth.size(); ++i) {
        const int32_t r = regions.regionOf[i];
        if (r >= 0 && narrow[r]) ink.values[i] = 1;
    }
    return count;
}
