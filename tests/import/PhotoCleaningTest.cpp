// The cleaning of photos and files of line art into colourable pages: the
// photos are made here from the shipped pictures (printed, turned, lit
// unevenly, blurred, noisy, compressed), and each cleaned page is held to
// what the shipped pictures are held to, its regions against the
// picture's.
#include <gtest/gtest.h>

#include <cstdio>

#include "CleaningCases.h"

using namespace tin::test;

class PhotoCleaningTest : public testing::TestWithParam<size_t> {};

TEST_P(PhotoCleaningTest, APhotoOfAShippedPictureCleansIntoAPageWithItsRegions) {
    const PhotoCase c = photoCases().at(GetParam());
    SCOPED_TRACE(std::string(c.recipe.name) + " of " + c.picture);
    const Picture picture = shippedPicture(c.picture);
    ASSERT_FALSE(picture.rgba.empty());
    const Photo photo = makePhoto(picture.rgba, picture.width, picture.height, c.recipe);
    ASSERT_FALSE(photo.file.empty());
    const CleanedPage page = clean(photo.file);
    expectColourable(page);
    if (!page.ok) return;
    const PageRegions source = segmentPicture(picture.rgba.data(), picture.width, picture.height);
    const PageRegions cleaned = segmentPicture(page.rgba.data(), kPageW, kPageH);
    const RegionMatch match = matchRegions(cleaned, page.rgba, source, picture.rgba, photo);
    std::printf("%-66s %-22s regions %2d of %2d, %5.1f %% in matching regions, %d cut, %d leaks\n",
                c.recipe.name, c.picture, page.regionCount, source.count, 100 * match.share, match.splits,
                match.leaks);
    EXPECT_GE(match.share, 0.90);
    EXPECT_EQ(match.leaks, 0) << match.leakAt;
    EXPECT_GE(page.regionCount, source.count - 2);
    // Closed gaps may enclose a pocket of the paper or cut a neck too narrow for a finger.
    EXPECT_LE(page.regionCount, source.count + match.splits + 2);
}

// Under ThreadSanitizer every access costs many times over: the photos that
// combine the most run there, and the threads are what it watches.
#if defined(__SANITIZE_THREAD__)
INSTANTIATE_TEST_SUITE_P(Recipes, PhotoCleaningTest, testing::Values(7u, 8u));
#else
INSTANTIATE_TEST_SUITE_P(Recipes, PhotoCleaningTest, testing::Range(size_t(0), photoCases().size()));
#endif

TEST(PageCleaning, TheShippedPicturesThemselvesCleanIntoTheSameRegions) {
    for (const char* name : {"Pack1/L05_picture.png", "Pack2/L01_picture.png", "Pack5/L07_picture.png"}) {
        SCOPED_TRACE(name);
        const Picture picture = shippedPicture(name);
        ASSERT_FALSE(picture.rgba.empty());
        const CleanedPage page =
            clean(encoded(picture.rgba, picture.width, picture.height, tin::Image::Format::PNG));
        expectColourable(page);
        // The picture's anti-aliasing specks (docs/formats.md) are too small for a finger: they go.
        const PageRegions source = segmentPicture(picture.rgba.data(), picture.width, picture.height);
        const int wide =
            source.count -
            static_cast<int>(regionsNarrowerThan(source, picture.width, picture.height, 40).size());
        EXPECT_EQ(page.regionCount, wide) << "of " << source.count;
    }
}

TEST(PageCleaning, GapsInOutlinesUpToAboutOneAndAHalfPercentOfTheWidthClose) {
    // Four boxes side by side, the drawing exactly as wide as the page's box
    // (548 px, so it is not scaled), each with a gap cut in its top side.
    constexpr int kStep = 143, kBoxW = 119, kBoxH = 200, kLeft = 112, kTop = 245;
    const int gaps[] = {0, 6, 11, 30};
    for (int line : {4, 10}) {
        SCOPED_TRACE("lines " + std::to_string(line) + " px");
        const auto ink = [&](int x, int y) {
            const int i = (x - kLeft) / kStep, bx = (x - kLeft) % kStep, by = y - kTop;
            if (x < kLeft || i > 3 || bx >= kBoxW || by < 0 || by >= kBoxH) return false;
            const bool outline = bx < line || bx >= kBoxW - line || by < line || by >= kBoxH - line;
            const bool cut = by < line && std::abs(2 * bx - kBoxW) < gaps[i];
            return outline && !cut;
        };
        std::vector<unsigned char> rgba(size_t(kPageW) * kPageH * 4, 0);
        for (int y = 0; y < kPageH; ++y)
            for (int x = 0; x < kPageW; ++x)
                if (ink(x, y)) rgba[(size_t(y) * kPageW + x) * 4 + 3] = 255;
        const CleanedPage page = clean(encoded(rgba, kPageW, kPageH, tin::Image::Format::PNG));
        expectColourable(page);
        if (!page.ok) continue;
        const PageRegions regions = segmentPicture(page.rgba.data(), kPageW, kPageH);
        const auto regionAt = [&](int x, int y) { return regions.regionOf[size_t(y) * kPageW + x]; };
        // Not scaled: the boxes' centres are where they were, shifted into the page's box.
        const int paper = regionAt(2, 2), centreY = 90 + (488 - kBoxH) / 2 + kBoxH / 2;
        std::vector<int> inside;
        for (int i = 0; i < 4; ++i) inside.push_back(regionAt(90 + i * kStep + kBoxW / 2, centreY));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(inside[i], 0) << "box " << i;
            EXPECT_NE(inside[i], paper) << "the gap of " << gaps[i] << " px stayed open";
            for (int j = 0; j < i; ++j) EXPECT_NE(inside[i], inside[j]);
        }
        EXPECT_EQ(inside[3], paper) << "a gap of 30 px closed";
        EXPECT_EQ(page.regionCount, 4);
    }
}

namespace {

// `rgba` (w x h) as a camera would have stored it for the Exif orientation:
// turned the other way (or mirrored), so that a viewer turning it as asked
// sees it upright.
std::vector<unsigned char> storedFor(const std::vector<unsigned char>& rgba, int w, int h, int orientation,
                                     int* sw, int* sh) {
    const bool sideways = orientation == 6 || orientation == 8;
    *sw = sideways ? h : w, *sh = sideways ? w : h;
    std::vector<unsigned char> out(rgba.size());
    for (int y = 0; y < *sh; ++y)
        for (int x = 0; x < *sw; ++x) {
            int dx = x, dy = y;                            // the upright pixel stored here
            if (orientation == 6) dx = w - 1 - y, dy = x;  // stored a quarter turn anticlockwise
            if (orientation == 8) dx = y, dy = h - 1 - x;  // stored a quarter turn clockwise
            if (orientation == 3) dx = w - 1 - x, dy = h - 1 - y;
            if (orientation == 2) dx = w - 1 - x;
            std::memcpy(&out[(size_t(y) * *sw + x) * 4], &rgba[(size_t(dy) * w + dx) * 4], 4);
        }
    return out;
}

// A JPEG with an Exif block (in either byte order) holding only the orientation.
std::vector<unsigned char> withOrientation(const std::vector<unsigned char>& jpeg, int orientation,
                                           bool bigEndian) {
    std::vector<unsigned char> tiff =
        bigEndian
            ? std::vector<unsigned char>{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1}
            : std::vector<unsigned char>{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0};
    const unsigned char o = static_cast<unsigned char>(orientation);
    const std::vector<unsigned char> value =
        bigEndian ? std::vector<unsigned char>{0, o, 0, 0} : std::vector<unsigned char>{o, 0, 0, 0};
    tiff.insert(tiff.end(), value.begin(), value.end());
    tiff.insert(tiff.end(), {0, 0, 0, 0});
    const size_t length = 2 + 6 + tiff.size();
    std::vector<unsigned char> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(),
               {0xFF, 0xE1, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
    out.insert(out.end(), {'E', 'x', 'i', 'f', 0, 0});
    out.insert(out.end(), tiff.begin(), tiff.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// Of the pixels that are ink on either page, the share that are ink on both.
double inkAgreement(const CleanedPage& a, const CleanedPage& b) {
    long both = 0, either = 0;
    for (size_t i = 3; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
        both += a.rgba[i] && b.rgba[i];
        either += a.rgba[i] || b.rgba[i];
    }
    return either ? double(both) / either : 0;
}

}  // namespace

TEST(PageCleaning, APhoneJpegIsTurnedUprightAsItsExifOrientationAsks) {
    const Picture picture = shippedPicture("Pack1/L03_picture.png");
    ASSERT_FALSE(picture.rgba.empty());
    // On white, as a camera sees it.
    std::vector<unsigned char> white = picture.rgba;
    for (size_t i = 0; i < white.size(); i += 4) {
        const unsigned char level = static_cast<unsigned char>(255 - white[i + 3]);
        white[i] = white[i + 1] = white[i + 2] = level, white[i + 3] = 255;
    }
    const CleanedPage upright =
        clean(encoded(white, picture.width, picture.height, tin::Image::Format::JPEG, 95));
    expectColourable(upright);
    struct Case {
        int stored, declared;
        bool bigEndian;
    } cases[] = {{6, 6, false}, {8, 8, true}, {3, 3, false}, {2, 2, true}, {1, 9, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored for " + std::to_string(c.stored) + ", declared " + std::to_string(c.declared));
        int sw = 0, sh = 0;
        const std::vector<unsigned char> stored =
            storedFor(white, picture.width, picture.height, c.stored, &sw, &sh);
        const CleanedPage page = clean(
            withOrientation(encoded(stored, sw, sh, tin::Image::Format::JPEG, 95), c.declared, c.bigEndian));
        expectColourable(page);
        EXPECT_EQ(page.regionCount, upright.regionCount);
        EXPECT_GE(inkAgreement(page, upright), 0.9);
    }
}
