/*
 * Compares a saved picture with canvas pixels, or fills the canvas's blank pixels from it. Both
 * jobs walk the same overlap through forEachSharedRow and compute the expected colour with
 * overWhite, so they agree on placement and blending. centreOn derives its position from the same
 * rounding, which keeps a drawn picture aligned with that walk.
 */
#include "Scene/ProgressPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Image.h"

namespace progresspixels {

namespace {

constexpr int kTolerance = 2;

// The picture's pixel (straight alpha) drawn over opaque white with
// premultiplied blending, as the canvas holds it.
void overWhite(const unsigned char* straight, unsigned char out[4]) {
    // Colour 100 at alpha 128 gives 50 from the picture plus 127 of white, so 177; alpha 0 gives
    // pure white.
    const int a = straight[3];
    for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>((straight[c] * a + 127) / 255 + 255 - a);
    out[3] = 255;
}

// White must match exactly here, without kTolerance, so faint paint still counts as painting.
bool isBlank(const unsigned char* p) {
    return p[3] == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255);
}

// Calls fn(canvasPixel, pictureRow) for every row of the canvas the centred
// picture covers, the picture's row starting at the canvas pixel of its
// first column; `columns` is how many columns they share.
int leading(int canvas, int picture) {
    // Dividing by 2.0 and flooring rounds down for negative differences too: canvas 5 and picture
    // 8 give -2, where integer division would give -1.
    return static_cast<int>(std::floor((canvas - picture) / 2.0));
}

template <typename Fn>
void forEachSharedRow(const tin::PixelRowsView& canvas, const tin::Image& progress, Fn fn) {
    const int left = leading(canvas.width, progress.getWidth());
    const int top = leading(canvas.height, progress.getHeight());
    // With left at -2 the walk starts at canvas column 0 and picture column 2, so neither buffer
    // is read outside its row.
    const int x0 = left > 0 ? left : 0;
    const int x1 = std::min(canvas.width, left + progress.getWidth());
    if (x1 <= x0) return;
    for (int y = std::max(0, top); y < std::min(canvas.height, top + progress.getHeight()); ++y) {
        const unsigned char* picture =
            progress.getData() + (static_cast<size_t>(y - top) * progress.getWidth() + (x0 - left)) * 4;
        // The cast lets layUnder write through the view; canvasShows only reads.
        fn(const_cast<unsigned char*>(canvas.rowFromTop(y)) + static_cast<size_t>(x0) * 4, picture, x1 - x0);
    }
}

}  // namespace

tin::Vec2 centreOn(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight) {
    const int left = leading(canvasWidth, pictureWidth);
    // Rows are counted from the top but the result from the bottom: canvas 10 and picture 7 leave
    // 1 row above and 2 below, so the centre's y is 5.5.
    const int bottom = canvasHeight - leading(canvasHeight, pictureHeight) - pictureHeight;
    return tin::Vec2(left + pictureWidth / 2.0f, bottom + pictureHeight / 2.0f);
}

bool canvasShows(const tin::PixelRowsView& canvas, const tin::Image& progress) {
    bool same = canvas.rgba != nullptr;
    forEachSharedRow(canvas, progress, [&](unsigned char* drawn, const unsigned char* picture, int columns) {
        for (int i = 0; same && i < columns * 4; i += 4) {
            unsigned char expected[4];
            overWhite(picture + i, expected);
            for (int c = 0; c < 4; ++c)
                if (std::abs(drawn[i + c] - expected[c]) > kTolerance) same = false;
        }
    });
    return same;
}

void layUnder(tin::PixelRows* canvas, const tin::Image& progress) {
    forEachSharedRow(canvas->view(), progress,
                     [](unsigned char* drawn, const unsigned char* picture, int columns) {
                         // Filled pixels become opaque, and painted ones are left untouched.
                         for (int i = 0; i < columns * 4; i += 4)
                             if (isBlank(drawn + i)) overWhite(picture + i, drawn + i);
                     });
}

}  // namespace progresspixels
