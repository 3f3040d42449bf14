// The page cleaning's distances and shape operations against their
// definitions, counted out pixel by pixel on seeded random masks.
#include <gtest/gtest.h>

#include <random>

#include "Import/InkShapes.h"

namespace {

Plane randomMask(int w, int h, double ink, uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution on(ink);
    Plane mask(w, h, 0);
    for (uint8_t& v : mask.values) v = on(random);
    return mask;
}

// The squared distance from (x, y) to the nearest pixel of value `feature`
// (with the edge: or beyond the mask), by trying every one.
int32_t nearest(const Plane& mask, int x, int y, uint8_t feature, bool edgeIsFeature) {
    long best = kFarAway;
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (mask.at(i, j) == feature)
                best = std::min<long>(best, long(i - x) * (i - x) + long(j - y) * (j - y));
    if (edgeIsFeature) {
        const long edge = std::min(std::min(x + 1, mask.width - x), std::min(y + 1, mask.height - y));
        best = std::min(best, edge * edge);
    }
    return static_cast<int32_t>(best);
}

struct MaskCase {
    int w, h;
    double ink;
    uint32_t seed;
};
const MaskCase kMasks[] = {{37, 23, 0.02, 1}, {23, 37, 0.3, 2}, {40, 40, 0.9, 3}, {1, 30, 0.2, 4},
                           {30, 1, 0.5, 5},   {25, 25, 0.0, 6}, {25, 25, 1.0, 7}};

}  // namespace

TEST(InkShapes, DistancesAreTheExactEuclideanOnes) {
    for (const MaskCase& c : kMasks) {
        const Plane mask = randomMask(c.w, c.h, c.ink, c.seed);
        for (uint8_t feature : {0, 1})
            for (bool edge : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ink " << c.ink << " feature "
                                                << int(feature) << (edge ? " edge" : ""));
                const std::vector<int32_t> d = squaredDistanceTo(mask, feature, edge);
                int wrong = 0;
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x)
                        if (d[size_t(y) * c.w + x] != nearest(mask, x, y, feature, edge)) ++wrong;
                EXPECT_EQ(wrong, 0);
            }
    }
}

TEST(InkShapes, GrowingShrinkingAndThickeningKeepTheirDefinitions) {
    for (const MaskCase& c : kMasks) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ink " << c.ink);
        const Plane mask = randomMask(c.w, c.h, c.ink, c.seed);
        for (int32_t r2 : {1, 5, 20}) {
            const Plane grown = dilated(mask, r2), shrunk = eroded(mask, r2);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    ASSERT_EQ(grown.at(x, y), nearest(mask, x, y, 1, false) <= r2) << x << "," << y;
                    // Wholly on ink: no paper, and not the edge, within the disc.
                    ASSERT_EQ(shrunk.at(x, y), nearest(mask, x, y, 0, true) > r2) << x << "," << y;
                }
        }
        // Thickened with no bump left alone: nothing of the old ink is lost,
        // and every ink pixel lies on a disc of squared radius 20 that lies
        // wholly on the ink (away from the edges, beyond which the disc
        // would not fit).
        const Plane thick = thickened(mask, 20, 0);
        const Plane covered = dilated(eroded(thick, 20), 20);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (mask.at(x, y)) {
                    ASSERT_TRUE(thick.at(x, y)) << x << "," << y;
                }
                const bool inner = x >= 9 && y >= 9 && x < c.w - 9 && y < c.h - 9;
                if (inner && thick.at(x, y)) {
                    ASSERT_TRUE(covered.at(x, y)) << x << "," << y;
                }
            }
    }
}
