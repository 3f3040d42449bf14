#pragma once
// What a child meets on a cleaned page, measured apart from the cleaning's
// own code: how wide each region is, how thin the lines get, where the
// drawing lies, and how the page's regions match those of the picture a
// photo was made from.
#include <cstdint>
#include <string>
#include <vector>

#include "Import/PageRegions.h"
#include "PhotoMaker.h"

namespace tin::test {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // x1, y1 included
    bool empty() const { return x1 < x0; }
};

// The box of the pixels whose alpha is at least `alpha`.
Box inkBox(const std::vector<unsigned char>& rgba, int width, int height, int alpha);

// The regions (by place) in which no disc `across` pixels wide fits.
std::vector<int> regionsNarrowerThan(const PageRegions& regions, int width, int height, int across);

// Ink pixels (alpha >= 128) that no disc `across` pixels wide lying wholly on
// the ink covers, where a line is thinner than that, in groups of at least
// 2 * across pixels (fewer are a jagged edge's, not a line's).
int thinLinePixels(const std::vector<unsigned char>& rgba, int width, int height, int across);

struct RegionMatch {
    // Of the picture's region pixels (the paper around excluded), those in a
    // page region that matches theirs.
    double share = 0;
    int splits = 0;  // regions of the picture that the page cuts in more than one
    int leaks = 0;   // regions of the page that spill over a line of the picture
    std::string leakAt;
};

// The page's regions against the picture's, the page's drawing mapped onto
// the photo's by their boxes and the photo onto the picture.
RegionMatch matchRegions(const PageRegions& page, const std::vector<unsigned char>& pageRgba,
                         const PageRegions& source, const std::vector<unsigned char>& sourceRgba,
                         const Photo& photo);

}  // namespace tin::test
