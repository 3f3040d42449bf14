// pixels_kept BEFORE AFTER: exit 0 when every painted pixel (any but the
// canvas's opaque white paper and transparent ones) of the PNG BEFORE is in
// AFTER as it was, 1 when some are not (how many are
// printed), 2 when a file cannot be read or the sizes differ. Colours are
// compared premultiplied, two levels apart at most: a faint edge pixel keeps
// little of its straight colour through a save and a restore.
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Image.h"

namespace {

constexpr int kTolerance = 2;

bool load(const char* path, tin::Image* image) {
    if (image->initWithFile(path)) return true;
    std::fprintf(stderr, "pixels_kept: cannot read %s\n", path);
    return false;
}

int premultiplied(const unsigned char* p, int channel) {
    return channel == 3 ? p[3] : (p[channel] * p[3] + 127) / 255;
}

bool same(const unsigned char* a, const unsigned char* b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(premultiplied(a, c) - premultiplied(b, c)) > kTolerance) return false;
    return true;
}

int compare(const char* beforePath, const char* afterPath) {
    // Nothing here is autoreleased: no pool is drained in this program.
    tin::Image beforeImage, afterImage;
    if (!load(beforePath, &beforeImage) || !load(afterPath, &afterImage)) return 2;
    const tin::Image* before = &beforeImage;
    const tin::Image* after = &afterImage;
    if (before->getWidth() != after->getWidth() || before->getHeight() != after->getHeight()) {
        std::fprintf(stderr, "pixels_kept: %s is %dx%d, %s is %dx%d\n", beforePath, before->getWidth(),
                     before->getHeight(), afterPath, after->getWidth(), after->getHeight());
        return 2;
    }
    long painted = 0, kept = 0;
    for (int y = 0; y < before->getHeight(); ++y)
        for (int x = 0; x < before->getWidth(); ++x) {
            unsigned char a[4], b[4];
            before->getPixel(x, y, a);
            if (a[3] == 0 || (a[0] == 255 && a[1] == 255 && a[2] == 255 && a[3] == 255)) continue;
            after->getPixel(x, y, b);
            ++painted;
            if (same(a, b)) ++kept;
        }
    std::printf("pixels_kept: %ld of %ld painted pixels kept\n", kept, painted);
    return kept == painted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pixels_kept BEFORE AFTER\n");
        return 2;
    }
    return compare(argv[1], argv[2]);
}
