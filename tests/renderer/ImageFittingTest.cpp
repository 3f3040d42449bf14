// Pictures decoded to fit a box (a card's thumbnail): the size they come
// at, a JPEG decoded at a fraction of its size before it is reduced, and
// what the reduction keeps of the colours and of transparent edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/ImageCodecs.h"
#include "support/PeakMemory.h"
#include "support/TempFolder.h"

using tin::Image;
using tin::RefPtr;

namespace {

// Left half red, right half blue, opaque.
std::vector<unsigned char> halves(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool left = x < width / 2;
            p[0] = left ? 220 : 20;
            p[1] = 60;
            p[2] = left ? 30 : 230;
            p[3] = 255;
        }
    }
    return rgba;
}

std::string saved(const std::vector<unsigned char>& rgba, int width, int height, const std::string& name) {
    RefPtr<Image> image(Image::create());
    EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height));
    const std::string path = tin::test::programFolder().path() + "/" + name;
    EXPECT_TRUE(image->saveToFile(path, true));
    return path;
}

TEST(ImageFitting, PicturesComeAtTheirFittedSizeNeverLarger) {
    const struct {
        const char* file;
        int width, height, boxWidth, boxHeight;
        int fittedWidth, fittedHeight;
    } cases[] = {
        // A JPEG's proportions hold to a pixel: it is reduced from the
        // eighth it was decoded at (290x211 for a card).
        {"card.jpg", 772, 562, 226, 168, 226, 164},  // a saved picture on a card
        {"tall.jpg", 562, 772, 226, 168, 123, 168},  // the tighter side decides
        {"own.jpg", 772, 562, 772, 562, 772, 562},   // a box of its own size
        {"small.jpg", 80, 60, 226, 168, 80, 60},     // never enlarged
        {"thin.jpg", 1000, 10, 50, 50, 50, 1},       // at least one pixel high
        {"wide.png", 100, 50, 10, 10, 10, 5},        // a PNG is reduced too
        {"tiny.png", 3, 3, 1, 1, 1, 1},
        {"unboxed.png", 40, 30, 0, 0, 40, 30},  // no box: its own size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = saved(halves(c.width, c.height), c.width, c.height, c.file);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithFileFitting(path, c.boxWidth, c.boxHeight));
        EXPECT_EQ(image->getWidth(), c.fittedWidth);
        EXPECT_EQ(image->getHeight(), c.fittedHeight);
        EXPECT_EQ(image->getDataLen(), static_cast<size_t>(c.fittedWidth) * c.fittedHeight * 4);
        // The halves stay where they were.
        unsigned char left[4], right[4];
        image->getPixel(c.fittedWidth / 8, c.fittedHeight / 2, left);
        image->getPixel(c.fittedWidth - 1 - c.fittedWidth / 8, c.fittedHeight / 2, right);
        if (c.fittedWidth >= 8) {
            EXPECT_NEAR(left[0], 220, 14);
            EXPECT_NEAR(left[2], 30, 14);
            EXPECT_NEAR(right[0], 20, 14);
            EXPECT_NEAR(right[2], 230, 14);
        }
        EXPECT_EQ(left[3], 255);
    }
}

// The full picture never has to be in memory: the library decodes the
// smallest eighth of it that still covers the fitted picture.
TEST(ImageFitting, AJpegIsDecodedAtTheSmallestEighthThatCoversTheBox) {
    const struct {
        int boxWidth, boxHeight;
        int decodedWidth, decodedHeight;
    } cases[] = {
        {226, 168, 290, 211},  // 3/8: 2/8 (193 wide) would be smaller than 226
        {96, 70, 97, 71},      // 1/8
        {600, 600, 676, 492},  // 7/8
        {772, 562, 772, 562},  // its own size
        {2000, 2000, 772, 562}, {0, 0, 772, 562},
    };
    RefPtr<Image> source(Image::create());
    const std::vector<unsigned char> rgba = halves(772, 562);
    ASSERT_TRUE(source->initWithRawData(rgba.data(), 772, 562));
    std::vector<unsigned char> jpeg;
    ASSERT_TRUE(source->encode(Image::Format::JPEG, Image::SaveOptions(), &jpeg));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxWidth) + "x" + std::to_string(c.boxHeight));
        tin::DecodedPixels pixels;
        std::string error;
        ASSERT_TRUE(tin::decodeJpeg(jpeg.data(), jpeg.size(), Image::kMaxDimension, &pixels, &error,
                                    c.boxWidth, c.boxHeight))
            << error;
        EXPECT_EQ(pixels.width, c.decodedWidth);
        EXPECT_EQ(pixels.height, c.decodedHeight);
    }
}

// A transparent pixel's colour means nothing: it must not bleed into the
// opaque pixels beside it when both fall into one reduced pixel.
TEST(ImageFitting, TransparentPixelsLendNoColourToTheirNeighbours) {
    const int width = 8, height = 2;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        unsigned char* p = &rgba[static_cast<size_t>(i) * 4];
        const bool opaque = (i % width) % 2 == 0;
        p[0] = opaque ? 0 : 255;
        p[1] = opaque ? 200 : 255;
        p[2] = opaque ? 0 : 255;
        p[3] = opaque ? 255 : 0;
    }
    tin::DecodedPixels pixels;
    pixels.rgba = rgba;
    pixels.width = width;
    pixels.height = height;
    tin::shrinkToFit(&pixels, 4, 1);
    ASSERT_EQ(pixels.width, 4);
    ASSERT_EQ(pixels.height, 1);
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        const unsigned char* p = &pixels.rgba[static_cast<size_t>(x) * 4];
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 200);
        EXPECT_EQ(p[2], 0);
        EXPECT_NEAR(p[3], 128, 1);
    }
}

}  // namespace

// A PNG reduced as its rows are decoded is the picture reduced whole, and
// never holds the whole picture on the way.
TEST(ImageFitting, APngReducedRowByRowIsTheWholePictureReduced) {
    const int width = 333, height = 217;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 3);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = static_cast<unsigned char>((x / 9 + y / 5) % 3 == 0 ? 0 : 128 + (x + y) % 128);
        }
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), width, height));
    std::vector<unsigned char> png;
    ASSERT_TRUE(image.encode(Image::Format::PNG, Image::SaveOptions{}, &png));
    struct Box {
        int width, height;
    } boxes[] = {{100, 100}, {50, 300}, {332, 216}, {1, 1}, {333, 217}, {1000, 40}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(std::to_string(box.width) + "x" + std::to_string(box.height));
        tin::DecodedPixels whole, rows;
        std::string error;
        ASSERT_TRUE(tin::decodePng(png.data(), png.size(), Image::kMaxDimension, &whole, &error)) << error;
        tin::shrinkToFit(&whole, box.width, box.height);
        ASSERT_TRUE(tin::decodePng(png.data(), png.size(), Image::kMaxDimension, &rows, &error, box.width,
                                   box.height))
            << error;
        EXPECT_EQ(rows.width, whole.width);
        EXPECT_EQ(rows.height, whole.height);
        EXPECT_TRUE(rows.rgba == whole.rgba);
        EXPECT_LE(rows.width, box.width);
        EXPECT_LE(rows.height, box.height);
    }
    // Cut short, a reduced decoding fails as the whole one does.
    tin::DecodedPixels cut;
    std::string error;
    EXPECT_FALSE(tin::decodePng(png.data(), png.size() / 2, Image::kMaxDimension, &cut, &error, 50, 50));
    EXPECT_TRUE(cut.rgba.empty());
}

TEST(ImageFitting, AReducedPngNeverHoldsItsFullSizeInMemory) {
    const int width = 4000, height = 3000;  // 48 MB of RGBA
    std::vector<unsigned char> png;
    {
        std::vector<unsigned char> rgba = halves(width, height);
        Image image;
        ASSERT_TRUE(image.initWithPixels(std::move(rgba), width, height));
        ASSERT_TRUE(image.encode(Image::Format::PNG, Image::SaveOptions{}, &png));
    }
    // The reduced decoding is measured against the whole one rather than a
    // fixed bound: a sanitizer's shadow memory multiplies what each costs in
    // resident memory. It goes first, so that memory the whole one frees and
    // the allocator keeps cannot make a whole-size reduction look cheap.
    std::string error;
    size_t reducedGrowth = 0, wholeGrowth = 0;
    {
        tintest::PeakMemory memory;
        tin::DecodedPixels pixels;
        ASSERT_TRUE(tin::decodePng(png.data(), png.size(), Image::kMaxDimension, &pixels, &error, 1600, 1600))
            << error;
        EXPECT_EQ(pixels.width, 1600);
        EXPECT_EQ(pixels.height, 1200);
        reducedGrowth = memory.growth();
    }
    {
        tintest::PeakMemory memory;
        tin::DecodedPixels pixels;
        ASSERT_TRUE(tin::decodePng(png.data(), png.size(), Image::kMaxDimension, &pixels, &error)) << error;
        EXPECT_EQ(pixels.width, width);
        wholeGrowth = memory.growth();
    }
    EXPECT_LT(reducedGrowth, wholeGrowth / 3) << "reduced " << reducedGrowth << ", whole " << wholeGrowth;
}
