/*
 * Provides inputs and checks for the page cleaning as inline functions. Pixels come from a shipped
 * picture and become file bytes through encoded() or a photo recipe; clean() passes the bytes on,
 * and expectColourable() judges the page that comes back. photoCases() only pairs pictures with
 * recipes, and the test makes the photos. A picture that can't be loaded comes back with no pixels
 * instead of failing the test, so callers check for that before they go on.
 */
#pragma once
// What the cleaning tests share: the shipped pictures, files encoded by the
// engine, what every cleaned page must be, and the photos they are put
// through.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Import/PageCleaning.h"
#include "Import/PageRegions.h"
#include "PageMeasures.h"
#include "PhotoMaker.h"
#include "engine/platform/Image.h"

namespace tin::test {

constexpr int kPageW = kCleanedPageWidth, kPageH = kCleanedPageHeight;

// Four bytes a pixel. Empty pixels with a size of 0 x 0 mean that the picture could not be loaded.
struct Picture {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
};

// The name is relative to the packs folder, for example "Pack1/L01_picture.png".
inline Picture shippedPicture(const std::string& name) {
    tin::Image image;
    Picture picture;
    if (!image.initWithFile(std::string(TIN_RESOURCES_DIR) + "/TintaroPacks/" + name)) return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    picture.rgba = image.releaseData();
    return picture;
}

inline CleanedPage clean(const std::vector<unsigned char>& file) {
    return cleanPage(file.data(), file.size());
}

// The file stays empty if the image does not accept the pixels, so callers check it before use.
// The quality matters for JPEG only.
inline std::vector<unsigned char> encoded(const std::vector<unsigned char>& rgba, int w, int h,
                                          tin::Image::Format format, int quality = 90) {
    tin::Image image;
    std::vector<unsigned char> file;
    tin::Image::SaveOptions options;
    options.jpegQuality = quality;
    if (image.initWithRawData(rgba.data(), w, h)) image.encode(format, options, &file);
    return file;
}

// What every cleaned page is: the layout of the shipped pictures, two
// values of pixel, regions a finger fits in, lines at least 8 px across,
// and the region count the colouring scene finds.
inline void expectColourable(const CleanedPage& page) {
    // A failed ASSERT leaves this function but not the test that called it. The size checks come
    // before the loop because the code below indexes the pixels as a full page.
    ASSERT_TRUE(page.ok) << page.reason;
    EXPECT_TRUE(page.reason.empty());
    ASSERT_EQ(page.width, kPageW);
    ASSERT_EQ(page.height, kPageH);
    ASSERT_EQ(page.rgba.size(), size_t(kPageW) * kPageH * 4);
    int odd = 0;
    for (size_t i = 0; i < page.rgba.size(); i += 4) {
        const bool line =
            page.rgba[i] == 0 && page.rgba[i + 1] == 0 && page.rgba[i + 2] == 0 && page.rgba[i + 3] == 255;
        // Paper has to be four zero bytes; a transparent white pixel counts as odd, and so does a
        // half-transparent edge of a line.
        const bool paper = std::memcmp(&page.rgba[i], "\0\0\0\0", 4) == 0;
        if (!line && !paper) ++odd;
    }
    EXPECT_EQ(odd, 0) << "pixels neither outline nor transparent paper";
    const Box box = inkBox(page.rgba, kPageW, kPageH, 128);
    ASSERT_FALSE(box.empty());
    // x1 and y1 are the last column and row with ink, hence the + 1 in the message below. Ink may
    // lie on columns 84 to 643 and rows 84 to 583, so x1 - x0 is at most 559 and y1 - y0 at most
    // 499; the fit check allows 19 less.
    EXPECT_GE(box.x0, 84);
    EXPECT_GE(box.y0, 84);
    EXPECT_LT(box.x1, 644);
    EXPECT_LT(box.y1, 584);
    // Fitted: the drawing spans the box one way or the other.
    EXPECT_TRUE(box.x1 - box.x0 >= 540 || box.y1 - box.y0 >= 480)
        << "drawing of " << box.x1 - box.x0 + 1 << " x " << box.y1 - box.y0 + 1;
    // The finished pixels are segmented anew, so a count taken before a last change to the page
    // would not match.
    const PageRegions regions = segmentPicture(page.rgba.data(), kPageW, kPageH);
    EXPECT_EQ(page.regionCount, regions.count);
    EXPECT_GE(page.regionCount, 3);
    // narrow.front() in the message is evaluated only when the check fails, and then the list has
    // an entry.
    const std::vector<int> narrow = regionsNarrowerThan(regions, kPageW, kPageH, 40);
    EXPECT_TRUE(narrow.empty()) << narrow.size() << " regions narrower than 40 px, the first "
                                << narrow.front();
    EXPECT_EQ(thinLinePixels(page.rgba, kPageW, kPageH, 8), 0) << "line pixels no 8 px disc covers";
}

struct PhotoCase {
    const char* picture;
    PhotoRecipe recipe;
};

// Everything but the name keeps the defaults of PhotoRecipe, so a case lists only what it changes.
inline PhotoRecipe recipe(const char* name) {
    PhotoRecipe r;
    r.name = name;
    return r;
}

// The thread test in PageCleaningTest.cpp takes the first four entries, so the order matters and
// at least four must remain.
inline std::vector<PhotoCase> photoCases() {
    std::vector<PhotoCase> cases;
    // The recipe is copied into the list, so r can be used again. Each case starts from a new
    // recipe(); without that, the shadow of one photo would carry over into the next.
    const auto add = [&](const char* picture, PhotoRecipe r) { cases.push_back({picture, r}); };
    PhotoRecipe r = recipe("printed and scanned");
    r.scale = 1.0, r.paper = 250, r.ink = 10;
    add("Pack1/L01_picture.png", r);
    r = recipe("grey paper");
    r.paper = 165, r.ink = 45;
    add("Pack2/L04_picture.png", r);
    r = recipe("light falling to 45 % across the page");
    r.darkestLight = 0.45;
    add("Pack3/L02_picture.png", r);
    r = recipe("the left part in a shadow");
    r.shadow = 0.5;
    add("Pack4/L06_picture.png", r);
    r = recipe("out of focus and noisy");
    r.blur = 1.6, r.noise = 10, r.seed = 7;
    add("Pack5/L03_picture.png", r);
    r = recipe("JPEG at quality 60");
    r.jpegQuality = 60, r.noise = 5, r.seed = 11;
    add("Pack1/L08_picture.png", r);
    r = recipe("turned 4 degrees");
    r.degrees = 4;
    add("Pack2/L09_picture.png", r);
    r = recipe("turned -3 degrees, grey paper, uneven light, blur, noise, JPEG 60");
    r.degrees = -3, r.paper = 200, r.ink = 50, r.darkestLight = 0.6, r.blur = 1.2, r.noise = 8,
    r.jpegQuality = 60;
    r.seed = 5;
    add("Pack3/L11_picture.png", r);
    r = recipe("the page on a dark table, filling 80 % of the photo");
    r.pageShare = 0.8, r.degrees = 2, r.darkestLight = 0.7, r.noise = 5, r.jpegQuality = 75, r.seed = 9;
    add("Pack5/L08_picture.png", r);
    r = recipe("a large photo (4.8 megapixels)");
    r.scale = 3.0, r.jpegQuality = 80, r.noise = 4, r.blur = 2.0, r.seed = 3;
    add("Pack4/L12_picture.png", r);
    return cases;
}

}  // namespace tin::test
