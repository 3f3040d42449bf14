/*
 * Checks how line art is split into coloured regions. Small drawings written as rows of text
 * become pixel buffers, the segmentation recolours them in place, and the tests read back the
 * region count and single pixels. The palette, the boundary rule and pixel addressing are tested
 * by themselves first, since the later expectations build on them. Random circle drawings then
 * compare the result with two other ways of getting it: a plain flood fill that labels components,
 * and one seed fill after another. Row 0 is the top of a drawing, while regions are numbered from
 * the bottom row up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <set>

#include "LineArtFixture.h"
#include "Model/v2.0/Segmentation.h"

using tin::Color4B;

namespace {

// Overwrites the caller's buffer, so a test that needs the original must copy it first. The
// palette of 117649 colours is built once and shared by the calls; the progress value is dropped.
SegmentationResult segment(LineArtPixels& pixels) {
    static const std::vector<Color4B> palette = makeRegionPalette(5);
    std::atomic<float> progress{0};
    return segmentRegions(pixels, palette, progress);
}

// The first two palette entries, so a pixel of this colour belongs to the region that was numbered
// first or second.
const Color4B kFirst(10, 10, 10, 255);
const Color4B kSecond(15, 10, 10, 255);

}  // namespace

TEST(RegionPalette, HandsOutRedFastestThenGreenThenBlue) {
    const std::vector<Color4B> palette = makeRegionPalette(5);
    // Each channel runs from 10 to 250 in steps of 5, which is 49 values, and 49 x 49 x 49 =
    // 117649. The index is red step + 49 x green step + 2401 x blue step, hence the entries
    // checked at 48, 49 and 49 * 49.
    ASSERT_EQ(palette.size(), 117649u);
    EXPECT_EQ(palette[0], kFirst);
    EXPECT_EQ(palette[1], kSecond);
    EXPECT_EQ(palette[48], Color4B(250, 10, 10, 255));
    EXPECT_EQ(palette[49], Color4B(10, 15, 10, 255));
    EXPECT_EQ(palette[49 * 49], Color4B(10, 10, 15, 255));
    EXPECT_EQ(palette.back(), Color4B(250, 250, 250, 255));
    std::set<uint32_t> distinct;
    for (const Color4B& c : palette) {
        EXPECT_EQ(c.a, 255);
        EXPECT_TRUE(c.r >= 10 && c.r <= 250 && c.g >= 10 && c.g <= 250 && c.b >= 10 && c.b <= 250);
        distinct.insert(c.r | c.g << 8 | c.b << 16);
    }
    EXPECT_EQ(distinct.size(), palette.size());
}

TEST(BoundaryTest, ToleranceTenStopsOnlyAtNearBlackNearOpaque) {
    LineArtPixels pixels = makeLineArt({"."}, 10);
    struct Case {
        Color4B colour;
        bool boundary;
    } cases[] = {
        {{0, 0, 0, 255}, true},   {{9, 9, 9, 246}, true},   {{9, 0, 0, 255}, true},
        {{10, 0, 0, 255}, false}, {{0, 0, 10, 255}, false}, {{0, 0, 0, 245}, false},
        {{0, 0, 0, 128}, false},  {{0, 0, 0, 0}, false},    {{255, 255, 255, 255}, false},
    };
    // checkBounds is true for a pixel that may be filled, hence the negation. A boundary differs
    // from opaque black by less than 10 in each channel: alpha 246 is 9 away and counts, alpha 245
    // is 10 away and does not.
    for (const Case& c : cases)
        EXPECT_EQ(!pixels.checkBounds(c.colour, Color4B::BLACK), c.boundary)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << "," << int(c.colour.a);
    // The comparison is strict, so at tolerance 0 a difference of 0 is already too large and even
    // exact black is no boundary.
    pixels.setBoundaryTolerance(0);
    EXPECT_TRUE(pixels.checkBounds(Color4B::BLACK, Color4B::BLACK));
}

TEST(PixelAccess, OutsideTheBufferReadsOpaqueWhiteAndIsNeverWritten) {
    LineArtPixels pixels = makeLineArt({"..", ".."});
    // In a 2 x 2 buffer these are indices 4, -1 and 15, all outside 0 to 3.
    EXPECT_EQ(pixels.getPixelColor(0, 2), Color4B::WHITE);
    EXPECT_EQ(pixels.getPixelColor(-1, 0), Color4B::WHITE);
    EXPECT_EQ(pixels.getPixelColor(5, 5), Color4B::WHITE);
    // Addressing is by index: one past the row's end is the next row's first pixel.
    pixels.setPixelColor(0, 1, kSecond);
    EXPECT_EQ(pixels.getPixelColor(2, 0), kSecond);
    // Indices 4 and -3: both writes must be dropped, and the loop then looks for their colour at
    // indices 0 to 3.
    pixels.setPixelColor(0, 2, kFirst);
    pixels.setPixelColor(-3, 0, kFirst);
    for (int i = 0; i < 4; ++i) EXPECT_NE(pixels.getPixelColor(i % 2, i / 2), kFirst);
}

TEST(Segmentation, FullyTransparentImageIsOneRegionEdgesIncluded) {
    LineArtPixels pixels = makeLineArt({".....", ".....", ".....", "....."});
    std::atomic<float> progress{0};
    const SegmentationResult result = segmentRegions(pixels, makeRegionPalette(5), progress);
    EXPECT_EQ(result.regions, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixels.getPixelColor(x, y), kFirst) << x << "," << y;
    // The last row scanned is the second from the top: progress ends short of 1.
    EXPECT_FLOAT_EQ(progress.load(), 3.0f / 4.0f);
}

TEST(Segmentation, ToleranceZeroMakesNoBoundaryAtAll) {
    LineArtPixels pixels = makeLineArt({"#####", "#..##", "#####", "##..#", "#####"}, 0);
    EXPECT_EQ(segment(pixels).regions, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(pixels.getPixelColor(x, y), kFirst);
}

TEST(Segmentation, RegionsAreNumberedFromTheBottomRowUp) {
    // Three areas; the bottom one is met first.
    LineArtPixels pixels = makeLineArt({"#######", "#..#..#", "#######", "#.....#", "#######"});
    // The scan meets row 3 first, then row 1 from left to right, so the right-hand area of row 1
    // gets the third palette colour, (20, 10, 10).
    EXPECT_EQ(segment(pixels).regions, 3);
    EXPECT_EQ(pixels.getPixelColor(3, 3), kFirst);
    EXPECT_EQ(pixels.getPixelColor(1, 1), kSecond);
    EXPECT_EQ(pixels.getPixelColor(5, 1), Color4B(20, 10, 10, 255));
    EXPECT_EQ(pixels.getPixelColor(3, 1), Color4B::BLACK);
}

TEST(Segmentation, SingleEnclosedPixelIsARegionOfItsOwn) {
    LineArtPixels pixels = makeLineArt({".....", ".###.", ".#.#.", ".###.", "....."});
    // The outer area is seeded in the bottom row at x = 1 and reaches column 0 by spreading. The
    // ring shuts it off from (2, 2), which is seeded later, in row 2.
    EXPECT_EQ(segment(pixels).regions, 2);
    EXPECT_EQ(pixels.getPixelColor(0, 0), kFirst);
    EXPECT_EQ(pixels.getPixelColor(2, 2), kSecond);
}

TEST(Segmentation, OnlyTheNearBlackCoreOfALineSeparatesRegions) {
    // Grey anti-aliased edges, white and just-off-black pixels join the area
    // they touch; the near-black core 'd' still separates.
    LineArtPixels pixels = makeLineArt({"########", "#.g#d.o#", "#.g#d.D#", "########"});
    // A seed must be fully transparent, but the fill then takes in any neighbour that is not a
    // boundary. That is how the opaque pixels at x = 6 get the second colour.
    EXPECT_EQ(segment(pixels).regions, 2);
    EXPECT_EQ(pixels.getPixelColor(2, 1), kFirst);
    EXPECT_EQ(pixels.getPixelColor(2, 2), kFirst);
    EXPECT_EQ(pixels.getPixelColor(6, 1), kSecond);
    EXPECT_EQ(pixels.getPixelColor(6, 2), kSecond);
    // A boundary pixel keeps its exact colour; it is not turned into pure black.
    EXPECT_EQ(pixels.getPixelColor(4, 1), Color4B(9, 9, 9, 246));
}

TEST(Segmentation, PocketUnderTheLastPixelOfASpanJoinsTheRegion) {
    // The span of row 2 ends at x = 3; the pocket above it starts there, its
    // left neighbour is outline. It is one area with the span.
    LineArtPixels pixels = makeLineArt({"######", "###..#", "#...##", "######"});
    // The fill has to step up from (3, 2) to (3, 1) and on to (4, 1). Had it missed that step, the
    // pocket would be seeded by itself and the count would be 2.
    EXPECT_EQ(segment(pixels).regions, 1);
    EXPECT_EQ(pixels.getPixelColor(4, 1), kFirst);
    // The same with an opaque white pocket, which no seed would ever reach.
    LineArtPixels white = makeLineArt({"######", "#...##", "###oo#", "######"});
    // Here the pocket lies below the span, so the fill has to step down. The count would be 1 even
    // if the pocket were missed, so the two pixel checks carry the test.
    EXPECT_EQ(segment(white).regions, 1);
    EXPECT_EQ(white.getPixelColor(3, 2), kFirst);
    EXPECT_EQ(white.getPixelColor(4, 2), kFirst);
}

TEST(Segmentation, TopRowAndLeftColumnAreNeverSeeds) {
    // An area lying only in row 0 or column 0 stays as it was.
    LineArtPixels pixels = makeLineArt({"..#..", "#####", ".#..#", ".####"});
    // Seeds start at row 1 and column 1, so just the pair in row 2 is found. The other transparent
    // pixels have no link to a place where a seed is looked for.
    EXPECT_EQ(segment(pixels).regions, 1);
    EXPECT_EQ(pixels.getPixelColor(2, 2), kFirst);
    EXPECT_EQ(pixels.getPixelColor(0, 0).a, 0);
    EXPECT_EQ(pixels.getPixelColor(4, 0).a, 0);
    EXPECT_EQ(pixels.getPixelColor(0, 2).a, 0);
}

TEST(Segmentation, MoreAreasThanColoursLeavesTheRestTransparent) {
    // Isolated transparent pixels on a black grid: 349 x 349 areas.
    const int n = 700;
    // Odd coordinates from 1 to 697 give 349 a side, so 121801 areas. The palette covers 117649 of
    // them and 4152 stay without a colour.
    std::vector<std::string> rows(n, std::string(n, '#'));
    for (int y = 1; y < n - 1; y += 2)
        for (int x = 1; x < n - 1; x += 2) rows[y][x] = '.';
    LineArtPixels pixels = makeLineArt(rows);
    const SegmentationResult result = segment(pixels);
    EXPECT_EQ(result.regions, 117649);
    EXPECT_EQ(result.uncoloured, 349 * 349 - 117649);
    std::set<uint32_t> seen;
    int transparent = 0;
    for (int y = 1; y < n - 1; y += 2)
        for (int x = 1; x < n - 1; x += 2) {
            const Color4B c = pixels.getPixelColor(x, y);
            if (c.a == 0) {
                ++transparent;
                continue;
            }
            // insert reports false when the colour is already in the set, which would mean that
            // two areas share it.
            EXPECT_TRUE(seen.insert(c.r | c.g << 8 | c.b << 16).second)
                << "colour reused at " << x << "," << y;
        }
    EXPECT_EQ(transparent, result.uncoloured);
}

namespace {

// A picture of realistic structure: anti-aliased outlines of random circles
// and lines over a transparent ground.
std::vector<unsigned char> randomLineArt(int w, int h, unsigned seed) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    std::mt19937 rng(seed);
    auto ink = [&](int x, int y, unsigned char a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        // Where circles cross, the stronger alpha stays, so the faint edge of a later one cannot
        // open a gap in an earlier line.
        p[3] = std::max(p[3], a);
    };
    for (int i = 0; i < 25; ++i) {
        // Drawn in a fixed order from a seeded generator, so a seed gives the same picture on each
        // run. The radius needs w of at least 3; a width of 97 gives 3 to 34.
        const float cx = rng() % w, cy = rng() % h, r = 3 + rng() % (w / 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the circle's line: below 1 the pixel is opaque, and from 1 to 2 it
                // fades, so 1.5 gives alpha 127.
                const float d = std::fabs(std::hypot(x - cx, y - cy) - r);
                if (d < 1.0f)
                    ink(x, y, 255);
                else if (d < 2.0f)
                    ink(x, y, static_cast<unsigned char>(255 * (2.0f - d)));
            }
    }
    return px;
}

}  // namespace

TEST(Segmentation, EveryRegionIsOneWholeComponentOfNonBoundaryPixels) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const int w = 97, h = 61;
        const std::vector<unsigned char> art = randomLineArt(w, h, seed);
        LineArtPixels pixels;
        pixels.assign(art.data(), w * h, w, h);
        pixels.setBoundaryTolerance(10);
        // Copied after the tolerance is set, so the labelling below applies the same boundary rule
        // to the untouched pixels.
        LineArtPixels original = pixels;
        const int regions = segment(pixels).regions;
        ASSERT_GT(regions, 3);
        // Label the 4-connected components of non-boundary pixels of the original.
        std::vector<int> component(static_cast<size_t>(w) * h, -1);
        int components = 0;
        for (int start = 0; start < w * h; ++start) {
            if (component[start] >= 0 ||
                !original.checkBounds(original.getPixelColor(start % w, start / w), Color4B::BLACK))
                continue;
            std::queue<int> todo;
            todo.push(start);
            component[start] = components;
            while (!todo.empty()) {
                const int i = todo.front();
                todo.pop();
                const int x = i % w, y = i / w;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    // This overload tests the position and must come before any indexing: x = -1
                    // would otherwise give the index of the last pixel of the row above and join
                    // areas across the picture's edge.
                    if (!original.checkBounds(nx[k], ny[k])) continue;
                    const int j = ny[k] * w + nx[k];
                    if (component[j] < 0 &&
                        original.checkBounds(original.getPixelColor(nx[k], ny[k]), Color4B::BLACK)) {
                        component[j] = components;
                        todo.push(j);
                    }
                }
            }
            ++components;
        }
        // A component holding a region colour is wholly that colour; one
        // without is untouched and had no seed; each region colour lies in
        // one component.
        auto isRegion = [](const Color4B& c) {
            // Matches the palette's form: opaque, each channel at least 10 and a multiple of 5.
            // The ink is black, so no untouched pixel passes.
            return c.a == 255 && c.r >= 10 && c.r % 5 == 0 && c.g >= 10 && c.g % 5 == 0 && c.b >= 10 &&
                   c.b % 5 == 0;
        };
        std::map<uint32_t, int> regionComponent;
        std::map<int, std::set<uint32_t>> componentColours;
        for (int i = 0; i < w * h; ++i) {
            const int x = i % w, y = i / w;
            const Color4B c = pixels.getPixelColor(x, y);
            if (component[i] < 0) {
                EXPECT_EQ(c, original.getPixelColor(x, y));
                continue;
            }
            const uint32_t key = c.r | c.g << 8 | c.b << 16 | static_cast<uint32_t>(c.a) << 24;
            // Untouched pixels are all entered as 0, which no region key can be because its alpha
            // is 255. A component filled in part therefore holds two entries and fails the size
            // check below.
            componentColours[component[i]].insert(isRegion(c) ? key : 0u);
            if (!isRegion(c)) {
                EXPECT_EQ(c, original.getPixelColor(x, y));
                // A transparent pixel outside row 0 and column 0 is itself a seed, so finding one
                // left over means that the scan skipped it.
                EXPECT_FALSE(c.a == 0 && x > 0 && y > 0) << "unfilled seed at " << x << "," << y;
                continue;
            }
            // emplace keeps the component first stored for a colour, so a later pixel of that
            // colour in another component shows up as a mismatch.
            auto it = regionComponent.emplace(key, component[i]).first;
            EXPECT_EQ(it->second, component[i]) << "region split over components";
        }
        for (auto& entry : componentColours)
            EXPECT_EQ(entry.second.size(), 1u) << "component " << entry.first;
        EXPECT_EQ(static_cast<int>(regionComponent.size()), regions) << "seed " << seed;
    }
}

TEST(Segmentation, GivesWhatSeedFillingEachTransparentPixelInScanOrderGives) {
    const std::vector<Color4B> palette = makeRegionPalette(5);
    for (unsigned seed : {4u, 5u}) {
        // At 200 a black pixel is a boundary from alpha 56 up, so most of the soft edge separates
        // areas as well, not just the core.
        for (int tolerance : {10, 200}) {
            const int w = 131, h = 77;
            const std::vector<unsigned char> art = randomLineArt(w, h, seed);
            LineArtPixels fast, reference;
            fast.assign(art.data(), w * h, w, h);
            fast.setBoundaryTolerance(tolerance);
            reference = fast;
            const int regions = segment(fast).regions;
            int next = 0;
            // Rows run from h - 1 up to 1 and columns from 1. A fill leaves its area opaque, so an
            // area is seeded once and next counts the regions. The 10087 pixels are far fewer than
            // the palette's colours, so the index stays in range.
            for (int r = 1; r < h; ++r)
                for (int x = 1; x < w; ++x)
                    if (reference.getPixelColor(x, h - r).a == 0)
                        reference.scanLineSeedFill(x, h - r, palette[next++], Color4B::BLACK);
            EXPECT_EQ(regions, next);
            EXPECT_EQ(std::memcmp(fast.getBytes(), reference.getBytes(), art.size()), 0)
                << "seed " << seed << " tolerance " << tolerance;
        }
    }
}
