#include "PageMeasures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Import/PageCleaning.h"

namespace tin::test {

namespace {

constexpr int kW = kCleanedPageWidth, kH = kCleanedPageHeight;

// Offsets of a disc d pixels across: centred on a pixel when d is odd, on a
// pixel corner when it is even, so it spans exactly d pixels along a row.
std::vector<std::pair<int, int>> disc(int d) {
    std::vector<std::pair<int, int>> offsets;
    const double r2 = d * d / 4.0;
    const int half = d / 2;
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i) {
            const double x = d % 2 ? i : i + 0.5, y = d % 2 ? j : j + 0.5;
            if ((d % 2 || (i < half && j < half)) && x * x + y * y <= r2) offsets.emplace_back(i, j);
        }
    // The outermost first: a disc that does not fit fails soonest.
    std::sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second > b.first * b.first + b.second * b.second;
    });
    return offsets;
}

}  // namespace

Box inkBox(const std::vector<unsigned char>& rgba, int width, int height, int alpha) {
    Box box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] >= alpha) {
                box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
            }
    return box;
}

std::vector<int> regionsNarrowerThan(const PageRegions& regions, int width, int height, int across) {
    // The measure of the shipped pictures, twice the distance from a pixel
    // to the nearest pixel outside its region, reaches `across` where every
    // pixel nearer than across / 2 lies in the region.
    std::vector<std::pair<int, int>> offsets;
    const int half = across / 2 + 1;
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i)
            if (4 * (i * i + j * j) < across * across) offsets.emplace_back(i, j);
    std::sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second > b.first * b.first + b.second * b.second;
    });
    std::vector<char> fits(static_cast<size_t>(regions.count), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = regions.regionOf[static_cast<size_t>(y) * width + x];
            if (r < 0 || fits[r]) continue;
            bool all = true;
            for (const auto& [i, j] : offsets) {
                const int qx = x + i, qy = y + j;
                if (qx < 0 || qy < 0 || qx >= width || qy >= height ||
                    regions.regionOf[static_cast<size_t>(qy) * width + qx] != r) {
                    all = false;
                    break;
                }
            }
            fits[r] = all;
        }
    std::vector<int> narrow;
    for (int r = 0; r < regions.count; ++r)
        if (!fits[r]) narrow.push_back(r);
    return narrow;
}

int thinLinePixels(const std::vector<unsigned char>& rgba, int width, int height, int across) {
    const auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] >= 128;
    };
    const std::vector<std::pair<int, int>> offsets = disc(across);
    std::vector<char> covered(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!ink(x, y)) continue;
            bool held = true;
            for (const auto& [i, j] : offsets)
                if (!ink(x + i, y + j)) {
                    held = false;
                    break;
                }
            if (!held) continue;
            for (const auto& [i, j] : offsets) covered[static_cast<size_t>(y + j) * width + x + i] = 1;
        }
    // Tiny groups along a jagged edge are left out, as the shipped
    // pictures' measure leaves them: only 4-connected groups of at least
    // 2 * across pixels count.
    std::vector<char> seen(covered.size(), 0);
    int thin = 0;
    std::vector<std::pair<int, int>> stack, group;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (!ink(x, y) || covered[i] || seen[i]) continue;
            group.clear();
            stack.assign(1, {x, y});
            seen[i] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                group.emplace_back(cx, cy);
                for (const auto& [nx, ny] :
                     {std::pair<int, int>{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
                    const size_t j = static_cast<size_t>(ny) * width + nx;
                    if (ink(nx, ny) && !covered[j] && !seen[j]) {
                        seen[j] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            if (static_cast<int>(group.size()) >= 2 * across) thin += static_cast<int>(group.size());
        }
    return thin;
}

RegionMatch matchRegions(const PageRegions& page, const std::vector<unsigned char>& pageRgba,
                         const PageRegions& source, const std::vector<unsigned char>& sourceRgba,
                         const Photo& photo) {
    const int sw = photo.sourceWidth, sh = photo.sourceHeight;
    // The photo's drawing: the picture's lines carried into the photo.
    double px0 = 1e9, py0 = 1e9, px1 = -1e9, py1 = -1e9;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            if (sourceRgba[(static_cast<size_t>(y) * sw + x) * 4 + 3] < 128) continue;
            for (const auto& [cx, cy] :
                 {std::pair<double, double>{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}) {
                double qx, qy;
                photo.toPhoto(cx, cy, &qx, &qy);
                px0 = std::min(px0, qx), px1 = std::max(px1, qx), py0 = std::min(py0, qy),
                py1 = std::max(py1, qy);
            }
        }
    const Box pageBox = inkBox(pageRgba, kW, kH, 128);
    const auto pageRegionAt = [&](int sx, int sy) {
        double qx, qy;
        photo.toPhoto(sx + 0.5, sy + 0.5, &qx, &qy);
        const double x = pageBox.x0 + (qx - px0) / (px1 - px0) * (pageBox.x1 + 1 - pageBox.x0);
        const double y = pageBox.y0 + (qy - py0) / (py1 - py0) * (pageBox.y1 + 1 - pageBox.y0);
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= kW || iy >= kH) return -2;
        return page.regionOf[static_cast<size_t>(iy) * kW + ix];
    };
    const int sourcePaper = source.regionOf[static_cast<size_t>(1) * sw + 1];
    std::map<std::pair<int, int>, long> overlap;  // (source region, page region) -> pixels
    long total = 0;
    // Pixels well inside a region of the picture (5 px from any other):
    // which page regions they land in tells where paint would spill.
    std::map<int, std::map<int, long>> deepIn;  // page region -> source region -> pixels
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const int r = source.regionOf[static_cast<size_t>(y) * sw + x];
            if (r < 0) continue;
            const int c = pageRegionAt(x, y);
            if (r != sourcePaper) {
                ++total;
                ++overlap[{r, c}];
            }
            bool deep = x >= 5 && y >= 5 && x < sw - 5 && y < sh - 5;
            for (int j = -5; deep && j <= 5; ++j)
                for (int i = -5; deep && i <= 5; ++i)
                    deep = source.regionOf[static_cast<size_t>(y + j) * sw + x + i] == r;
            if (deep && c >= 0) ++deepIn[c][r];
        }
    // A page region matches the region of the picture most of it lies in
    // (a region the cleaning cut in two at a neck narrower than a finger
    // still matches in both halves; two regions run together do not).
    std::map<int, std::pair<long, int>> bestSourceOf;  // page region -> (pixels, source region)
    for (const auto& [key, n] : overlap) {
        if (key.second < 0) continue;
        auto& best = bestSourceOf[key.second];
        if (n > best.first) best = {n, key.first};
    }
    RegionMatch match;
    long matched = 0;
    std::map<int, int> piecesOf;
    for (const auto& [c, best] : bestSourceOf) {
        matched += best.first;
        ++piecesOf[best.second];
    }
    for (const auto& [r, pieces] : piecesOf) match.splits += pieces - 1;
    match.share = total ? static_cast<double>(matched) / total : 0;
    for (const auto& [c, sources] : deepIn) {
        int reached = 0;
        for (const auto& [r, n] : sources)
            if (n >= 20) ++reached;
        if (reached > 1) {
            ++match.leaks;
            match.leakAt +=
                " page region " + std::to_string(c) + " over " + std::to_string(reached) + " regions;";
        }
    }
    return match;
}

}  // namespace tin::test
