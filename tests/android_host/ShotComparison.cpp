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

// Channel differences up to this are rounding (blending into a window
// surface rather than a texture); above it a pixel shows something else.
constexpr int kRounding = 2;
// Two runs of the headless runner itself do not always give the same shots:
// background work (image decoding, the server check, the segmentation) may
// finish a frame earlier or later, most of all on a loaded machine (seen: up
// to 5 % of a shot's pixels, more in the book opening). A shot may differ in
// this share of its pixels, a shot of a moment that varies most in the
// larger one, and at least half the shots must be the same up to rounding; a
// broken frame (a texture lost with its context) differs in far more.
constexpr double kShare = 0.08;
constexpr double kVaryingShare = 0.15;

struct Difference {
    long rounding = 0;  // pixels off by at most kRounding
    long moved = 0;     // pixels off by more
    int largest = 0;
};

Difference compare(const tin::Image& a, const tin::Image& b) {
    Difference d;
    const unsigned char* p = a.getData();
    const unsigned char* q = b.getData();
    for (size_t i = 0; i < a.getDataLen(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(p[i + c] - q[i + c]));
        d.largest = std::max(d.largest, most);
        if (most > kRounding) {
            ++d.moved;
        } else if (most > 0) {
            ++d.rounding;
        }
    }
    return d;
}

}  // namespace

int compareShots(const char* expectedDir, const char* actualDir, const std::set<std::string>& varying) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(expectedDir)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    int failures = names.empty() ? 1 : 0;
    size_t same = 0;
    for (const std::string& name : names) {
        tin::RefPtr<tin::Image> expected(tin::Image::create()), actual(tin::Image::create());
        bool read = expected->initWithFile((fs::path(expectedDir) / name).string()) &&
                    actual->initWithFile((fs::path(actualDir) / name).string());
        if (!read || expected->getWidth() != actual->getWidth() ||
            expected->getHeight() != actual->getHeight()) {
            std::printf("FAIL %s: missing or of another size\n", name.c_str());
            ++failures;
            continue;
        }
        Difference d = compare(*expected, *actual);
        double pixels = static_cast<double>(expected->getWidth()) * expected->getHeight();
        bool near = d.moved <= (varying.count(name) ? kVaryingShare : kShare) * pixels;
        const char* verdict = !near ? "FAIL" : d.moved ? "near" : "same";
        std::printf("%s %s: %ld pixels off by 1..%d, %ld by more (largest %d)\n", verdict, name.c_str(),
                    d.rounding, kRounding, d.moved, d.largest);
        failures += near ? 0 : 1;
        same += d.moved == 0 ? 1 : 0;
    }
    std::printf("%zu of %zu shots the same up to rounding\n", same, names.size());
    if (same * 2 < names.size()) ++failures;
    return failures == 0 ? 0 : 1;
}

}  // namespace hosttest
#endif
