// The check of a restored canvas against its progress picture, and the
// painting laid over the picture when the canvas does not hold it, on small
// pictures whose every pixel is known.
#include <gtest/gtest.h>

#include <vector>

#include "Scene/ProgressPixels.h"
#include "engine/platform/Image.h"

namespace {

using Rgba = std::vector<unsigned char>;  // pixels, row 0 at the top

const Rgba kWhite{255, 255, 255, 255};
const Rgba kClear{0, 0, 0, 0};
const Rgba kRed{200, 10, 10, 255};
const Rgba kBlue{10, 10, 200, 255};
const Rgba kHalfRed{200, 0, 0, 128};               // straight alpha, as a file holds it
const Rgba kHalfRedOverWhite{227, 127, 127, 255};  // what the canvas shows of it

Rgba row(std::initializer_list<Rgba> pixels) {
    Rgba out;
    for (const Rgba& p : pixels) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A canvas as GL reads it back: bottom row first.
tin::PixelRows canvasOf(const Rgba& topDown, int width) {
    tin::PixelRows rows;
    rows.width = width;
    rows.height = static_cast<int>(topDown.size() / 4) / width;
    rows.premultiplied = true;
    for (int y = rows.height - 1; y >= 0; --y)
        rows.rgba.insert(rows.rgba.end(), topDown.begin() + y * width * 4,
                         topDown.begin() + (y + 1) * width * 4);
    return rows;
}

Rgba topDown(const tin::PixelRows& rows) {
    Rgba out;
    for (int y = 0; y < rows.height; ++y) {
        const unsigned char* r = rows.view().rowFromTop(y);
        out.insert(out.end(), r, r + rows.width * 4);
    }
    return out;
}

struct Picture {
    Rgba pixels;
    int width;
};

void fill(tin::Image* image, const Picture& picture) {
    EXPECT_TRUE(image->initWithRawData(picture.pixels.data(), picture.width,
                                       static_cast<int>(picture.pixels.size() / 4) / picture.width));
}

Rgba shifted(Rgba p, int by) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] + by);
    return p;
}

TEST(ProgressPixelsTest, ARestoredCanvasShowsThePictureOverItsWhitePaper) {
    struct Case {
        const char* what;
        Picture file;
        Rgba canvas;  // 2 columns, top row first
        bool shows;
    };
    const Case cases[] = {
        {"drawn as it is", {row({kRed, kWhite, kBlue, kRed}), 2}, row({kRed, kWhite, kBlue, kRed}), true},
        {"two levels off", {row({kRed, kBlue}), 2}, row({shifted(kRed, 2), shifted(kBlue, -2)}), true},
        {"three levels off", {row({kRed, kBlue}), 2}, row({shifted(kRed, 3), kBlue}), false},
        {"nothing drawn",
         {row({kRed, kWhite, kWhite, kBlue}), 2},
         row({kWhite, kWhite, kWhite, kWhite}),
         false},
        {"nothing drawn, blank picture", {row({kWhite, kWhite}), 2}, row({kWhite, kWhite}), true},
        {"a translucent pixel over white",
         {row({kHalfRed, kClear}), 2},
         row({kHalfRedOverWhite, kWhite}),
         true},
        {"a translucent pixel left transparent", {row({kHalfRed, kWhite}), 2}, row({kClear, kWhite}), false},
        // A picture one row shorter than a canvas of three is centred on it:
        // rows 1 and 2 (from the top, rounded) hold it.
        {"centred lower", {row({kRed, kBlue}), 2}, row({kWhite, kWhite, kRed, kBlue, kWhite, kWhite}), true},
        {"drawn at the top instead",
         {row({kRed, kBlue}), 2},
         row({kRed, kBlue, kWhite, kWhite, kWhite, kWhite}),
         false},
    };
    for (const Case& c : cases) {
        tin::Image file;
        fill(&file, c.file);
        const tin::PixelRows canvas = canvasOf(c.canvas, 2);
        EXPECT_EQ(progresspixels::canvasShows(canvas.view(), file), c.shows) << c.what;
    }
}

TEST(ProgressPixelsTest, ThePaintingIsLaidOverThePictureWhereverTheCanvasIsBlank) {
    struct Case {
        const char* what;
        Picture file;
        Rgba canvas;  // 2 columns, top row first
        Rgba saved;
    };
    const Case cases[] = {
        {"white paper shows the picture", {row({kRed, kBlue}), 2}, row({kWhite, kWhite}), row({kRed, kBlue})},
        {"a reset canvas shows the picture",
         {row({kRed, kHalfRed}), 2},
         row({kClear, kClear}),
         row({kRed, kHalfRedOverWhite})},
        {"paint stays paint", {row({kRed, kRed}), 2}, row({kBlue, kWhite}), row({kBlue, kRed})},
        {"a faint stroke is paint",
         {row({kRed, kRed}), 2},
         row({Rgba{254, 255, 255, 255}, kWhite}),
         row({Rgba{254, 255, 255, 255}, kRed})},
        {"beyond a shorter picture the canvas stays",
         {row({kRed, kBlue}), 2},
         row({kWhite, kClear, kWhite, kWhite, kBlue, kClear}),
         row({kWhite, kClear, kRed, kBlue, kBlue, kClear})},
    };
    for (const Case& c : cases) {
        tin::Image file;
        fill(&file, c.file);
        tin::PixelRows canvas = canvasOf(c.canvas, 2);
        progresspixels::layUnder(&canvas, file);
        EXPECT_EQ(topDown(canvas), c.saved) << c.what;
    }
}

}  // namespace

// The picture is drawn where the check and the laying-over look for it: on
// whole pixels, its top row `(canvas - picture) / 2` rounded down from the
// canvas's top (a sprite centred on a half pixel would be filtered between
// texels and never match).
TEST(ProgressPixelsTest, ThePictureIsCentredOnWholePixels) {
    struct Case {
        int canvasWidth, canvasHeight, pictureWidth, pictureHeight;
        float x, y;
    };
    const Case cases[] = {
        {772, 640, 772, 640, 386.0f, 320.0f},  // the same window
        {772, 720, 772, 640, 386.0f, 360.0f},  // a taller one: 40 rows above and below
        {3, 3, 1, 1, 1.5f, 1.5f},              // the middle row, as the tables above
        {4, 4, 1, 1, 1.5f, 2.5f},              // row 1 from the top, column 1
        {4, 5, 3, 2, 1.5f, 3.0f},              // rows 1 and 2 from the top
    };
    for (const Case& c : cases) {
        const tin::Vec2 at =
            progresspixels::centreOn(c.canvasWidth, c.canvasHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(at.x, c.x) << c.canvasWidth << "x" << c.canvasHeight;
        EXPECT_EQ(at.y, c.y) << c.canvasWidth << "x" << c.canvasHeight;
    }
}
