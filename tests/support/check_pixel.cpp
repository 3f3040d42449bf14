// check_pixel FILE X Y R G B [TOLERANCE]: exit 0 when the pixel (X, Y from
// the top left) of the PNG/JPEG FILE has that colour, 1 with the colour
// found otherwise, 2 when the file cannot be read.
#include <cstdio>
#include <cstdlib>

#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

namespace {

int check(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: check_pixel FILE X Y R G B [TOLERANCE]\n");
        return 2;
    }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    if (!image->initWithFile(argv[1])) {
        std::fprintf(stderr, "check_pixel: cannot read %s\n", argv[1]);
        return 2;
    }
    int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    int want[3] = {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    int tolerance = argc == 8 ? std::atoi(argv[7]) : 2;
    if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) {
        std::fprintf(stderr, "check_pixel: (%d, %d) is outside the %dx%d image\n", x, y, image->getWidth(),
                     image->getHeight());
        return 2;
    }
    unsigned char p[4];
    image->getPixel(x, y, p);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - want[i]) > tolerance) {
            std::fprintf(stderr, "check_pixel: %s (%d, %d) is (%d, %d, %d), expected (%d, %d, %d)\n", argv[1],
                         x, y, p[0], p[1], p[2], want[0], want[1], want[2]);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rc = check(argc, argv);
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
