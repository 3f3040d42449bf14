/*
 * Decides whether two folders of PNG shots show the same pictures. The file names of both folders
 * are merged, so a shot that only one side has still comes up and fails. Each pair is loaded,
 * checked for equal size and counted pixel by pixel into a Difference, leaving out the rectangles
 * that parseExemption collected from the command line. A shot fails when too large a share of the
 * remaining pixels is far apart, and one failed shot makes the whole comparison return 1.
 */
#ifndef TIN_JNI_TEST_SKIP
#include "ShotComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

namespace hosttest {
namespace {

// Channel differences up to this are rounding; above it a pixel shows
// something else ("far apart").
constexpr int kRounding = 2;
// The share of a shot's pixels that may be far apart: a few stray pixels,
// where a frame early or late, a texture lost with its context or a stroke
// of the thinnest pen changes hundreds.
constexpr double kMaxFarShare = 0.0001;

// The tally of one pair of shots. Identical pixels are in none of the counts, and `largest` takes
// in both rounding and far pixels but not exempt ones.
struct Difference {
    long rounding = 0;  // pixels off by 1..kRounding
    long far = 0;       // pixels off by more
    long skipped = 0;   // pixels of the exemptions
    int largest = 0;
};

// Rectangles may overlap: a pixel is exempt once, however many of them cover it.
bool exempt(const std::vector<ShotExemption>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [x, y](const ShotExemption& r) {
        return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
    });
}

// Both images must have the same size and four bytes to a pixel, since one offset indexes both
// buffers; compareShots checks the size first.
Difference compare(const tin::Image& a, const tin::Image& b, const std::vector<ShotExemption>& rects) {
    Difference d;
    const unsigned char* p = a.getData();
    const unsigned char* q = b.getData();
    const int width = a.getWidth();
    for (size_t i = 0; i < a.getDataLen(); i += 4) {
        const int pixel = static_cast<int>(i / 4);
        // Turns the running index into column and row: with a width of 100, pixel 250 is x 50, y
        // 2.
        if (exempt(rects, pixel % width, pixel / width)) {
            ++d.skipped;
            continue;
        }
        int most = 0;
        // The pixel counts by its worst colour channel, so (10, 10, 10) against (10, 12, 15) is 5
        // and far apart. The fourth byte, alpha, is not compared.
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(p[i + c] - q[i + c]));
        d.largest = std::max(d.largest, most);
        if (most > kRounding) {
            ++d.far;
        } else if (most > 0) {
            ++d.rounding;
        }
    }
    return d;
}

std::set<std::string> shotsIn(const std::string& dir) {
    std::set<std::string> names;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty set instead of an
    // exception; its shots then fail as missing on one side.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

// Nothing is added to `exemptions` unless the whole text is right. Several texts with the same
// name add up to several rectangles of that shot.
bool parseExemption(const std::string& text, std::map<std::string, std::vector<ShotExemption>>* exemptions) {
    const size_t at = text.find('@');
    ShotExemption rect{};
    int used = 0;
    // sscanf does not count %n in its result, so 4 means four numbers were read and `used` is set.
    // The length check then refuses trailing text: in "a.png@0,0,10,5" the @ is at 5 and 8
    // characters are used, and 5 + 1 + 8 is the full length of 14. Empty or reversed rectangles
    // are refused too.
    if (at == std::string::npos || at == 0 ||
        std::sscanf(text.c_str() + at + 1, "%d,%d,%d,%d%n", &rect.x0, &rect.y0, &rect.x1, &rect.y1, &used) !=
            4 ||
        at + 1 + static_cast<size_t>(used) != text.size() || rect.x0 >= rect.x1 || rect.y0 >= rect.y1)
        return false;
    (*exemptions)[text.substr(0, at)].push_back(rect);
    return true;
}

int compareShots(const std::string& expectedDir, const std::string& actualDir,
                 const std::map<std::string, std::vector<ShotExemption>>& exemptions) {
    namespace fs = std::filesystem;
    std::set<std::string> names = shotsIn(expectedDir), actual = shotsIn(actualDir);
    names.insert(actual.begin(), actual.end());
    // Two folders without any shot count as a failure, so a run that drew nothing cannot pass.
    int failures = names.empty() ? 1 : 0;
    size_t exact = 0;
    long worstFar = 0;
    int worstLevel = 0;
    static const std::vector<ShotExemption> kNone;
    for (const std::string& name : names) {
        tin::RefPtr<tin::Image> expected(tin::Image::create()), shot(tin::Image::create());
        bool read = expected->initWithFile((fs::path(expectedDir) / name).string()) &&
                    shot->initWithFile((fs::path(actualDir) / name).string());
        // The sizes are looked at only after both files have loaded, as `read` is tested first.
        if (!read || expected->getWidth() != shot->getWidth() || expected->getHeight() != shot->getHeight()) {
            std::printf("FAIL %s: missing on one side, or of another size\n", name.c_str());
            ++failures;
            continue;
        }
        auto found = exemptions.find(name);
        Difference d = compare(*expected, *shot, found != exemptions.end() ? found->second : kNone);
        // Exempt pixels leave the total as well, so the allowed share is taken of what was really
        // compared. For 960 x 640 without exemptions that is 61.44: 61 far pixels pass, 62 fail.
        double pixels = static_cast<double>(expected->getWidth()) * expected->getHeight() - d.skipped;
        bool agrees = d.far <= kMaxFarShare * pixels;
        std::printf("%s %s: %ld pixels off by 1..%d, %ld far apart (%.4f %%, largest %d)%s\n",
                    agrees ? "ok  " : "FAIL", name.c_str(), d.rounding, kRounding, d.far,
                    pixels > 0 ? 100.0 * d.far / pixels : 0.0, d.largest,
                    d.skipped ? ", a rectangle not compared" : "");
        failures += agrees ? 0 : 1;
        // Counts shots without far pixels, which may still have rounding differences. Shots that
        // could not be compared are in the total printed below but never here.
        exact += d.far == 0 ? 1 : 0;
        worstFar = std::max(worstFar, d.far);
        worstLevel = std::max(worstLevel, d.largest);
    }
    std::printf(
        "%zu of %zu shots with no pixel far apart; most far apart in one shot %ld; largest difference %d\n",
        exact, names.size(), worstFar, worstLevel);
    return failures == 0 ? 0 : 1;
}

}  // namespace hosttest
#endif
