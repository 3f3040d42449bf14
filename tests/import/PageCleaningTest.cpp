// What the cleaning refuses, and why; and that it is the same on any
// number of threads at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

#include "CleaningCases.h"

using namespace tin::test;

namespace {

// A picture drawn by `ink(x, y)`: black where it holds, white paper elsewhere.
std::vector<unsigned char> drawn(int w, int h, const std::function<bool(int, int)>& ink) {
    // Every byte starts at 255, which is opaque white. Inking a pixel clears three of its four
    // bytes, so its alpha stays 255.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y)) std::memset(&rgba[(static_cast<size_t>(y) * w + x) * 4], 0, 3);
    return rgba;
}

// The radius runs to the middle of the stroke: radius 250 and width 12 cover distances from 244 to
// 256.
bool onRing(int x, int y, double cx, double cy, double radius, double width) {
    return std::abs(std::hypot(x - cx, y - cy) - radius) <= width / 2;
}

// The file with the width and height its header declares replaced.
std::vector<unsigned char> claimingSize(std::vector<unsigned char> file, uint32_t w, uint32_t h) {
    // The second byte tells the formats apart: 'P' in a PNG's signature, 0xD8 in a JPEG. More than
    // 24 bytes are needed because the height ends at offset 23.
    if (file.size() > 24 && file[1] == 'P') {  // IHDR's width and height, big-endian
        // The signature, the chunk's length and its type take 16 bytes, so the width starts there;
        // 8193 becomes 00 00 20 01. The chunk's checksum is left as it was, so the expected "too
        // large" has to be decided before a checksum error is.
        for (int i = 0; i < 4; ++i) {
            file[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
            file[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
        }
        return file;
    }
    // The search starts behind the two-byte start marker. The marker, a 16-bit length and one byte
    // of precision come before the height, hence i + 5. A height of 8000 is written as 1F 40. Only
    // the first frame found is changed, and a file without one comes back as it was.
    for (size_t i = 2; i + 9 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {  // the frame: height, then width, 16 bits each
            file[i + 5] = static_cast<unsigned char>(h >> 8), file[i + 6] = static_cast<unsigned char>(h);
            file[i + 7] = static_cast<unsigned char>(w >> 8), file[i + 8] = static_cast<unsigned char>(w);
            break;
        }
    return file;
}

// The share is rounded down to whole bytes. With 40.0 / png.size() about 40 bytes remain: the
// signature and the header chunk take 33, so the size can be read but the picture data is missing.
std::vector<unsigned char> cut(std::vector<unsigned char> file, double keep) {
    file.resize(static_cast<size_t>(file.size() * keep));
    return file;
}

}  // namespace

// Each bad file must give its exact reason and leave nothing of a page behind: no pixels and a
// region count of 0.
TEST(PageCleaning, BadPicturesAreRefusedWithTheirReason) {
    const Picture tree = shippedPicture("Pack3/L02_picture.png");
    ASSERT_FALSE(tree.rgba.empty());
    const std::vector<unsigned char> png =
        encoded(tree.rgba, tree.width, tree.height, tin::Image::Format::PNG);
    const std::vector<unsigned char> jpeg =
        encoded(tree.rgba, tree.width, tree.height, tin::Image::Format::JPEG);
    // An empty file here would make the cut and resized cases below test something else, and one
    // of them divides by the PNG's size.
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const std::string text = "Dear parents, the school trip is on Friday.";
    PhotoRecipe paper = recipe("blank");
    paper.paper = 210, paper.darkestLight = 0.5, paper.shadow = 0.6, paper.noise = 6, paper.jpegQuality = 60;
    // The underscore is there because static is a keyword.
    PhotoRecipe static_ = recipe("noise");
    static_.paper = 128, static_.noise = 60, static_.blur = 0.6;
    PhotoRecipe dark = recipe("dark");
    dark.paper = 10, dark.noise = 3, dark.jpegQuality = 70;
    const int w = 900, h = 700;
    // The claimed sizes are far beyond the data that follows, so the refusal has to come from the
    // header. 100000 x 100000 is 10,000,000,000 pixels, which does not fit in 32 bits, so that
    // case also tries a size check for overflow.
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        const char* reason;
    } cases[] = {
        {"no bytes", {}, kPageRefusedNotAPicture},
        {"a text file", std::vector<unsigned char>(text.begin(), text.end()), kPageRefusedNotAPicture},
        {"a PNG cut in half", cut(png, 0.5), kPageRefusedDamaged},
        {"a PNG cut after its header", cut(png, 40.0 / png.size()), kPageRefusedDamaged},
        {"a JPEG cut at 60 %", cut(jpeg, 0.6), kPageRefusedDamaged},
        {"a PNG header claiming 8193 x 8192", claimingSize(png, 8193, 8192), kPageRefusedTooLarge},
        {"a PNG header claiming 100000 x 100000", claimingSize(png, 100000, 100000), kPageRefusedTooLarge},
        {"a JPEG header claiming 9000 x 8000", claimingSize(jpeg, 9000, 8000), kPageRefusedTooLarge},
        {"a photo of blank paper in uneven light", blankPhoto(w, h, paper), kPageRefusedNoLines},
        {"a photo of noise", blankPhoto(w, h, static_), kPageRefusedNoLines},
        {"a photo in the dark", blankPhoto(w, h, dark), kPageRefusedNoLines},
        {"strokes that close nothing",
         encoded(drawn(w, h,
                       [](int x, int y) {
                           // The horizontal stroke covers rows 196 to 204 and the vertical one
                           // starts at row 261. The slanting one stays left of column 350, clear
                           // of the vertical one at 446 to 454. No two touch, so no area is
                           // enclosed.
                           return (std::abs(y - 200) < 5 && x > 100 && x < 700) ||
                                  (std::abs(x - 450) < 5 && y > 260 && y < 600) ||
                                  (std::abs(x + y - 900) < 6 && x > 150 && x < 350);
                       }),
                 w, h, tin::Image::Format::PNG),
         kPageRefusedNoLines},
        {"a frame round the whole picture",
         encoded(drawn(w, h, [&](int x, int y) { return x < 14 || y < 14 || x >= w - 14 || y >= h - 14; }), w,
                 h, tin::Image::Format::JPEG),
         kPageRefusedOneShape},
        {"one circle",
         encoded(drawn(w, h, [](int x, int y) { return onRing(x, y, 450, 350, 250, 12); }), w, h,
                 tin::Image::Format::PNG),
         kPageRefusedOneShape},
        {"circles too small for a finger",
         encoded(drawn(w, h,
                       [](int x, int y) {
                           return onRing(x, y, 450, 350, 300, 10) ||
                                  onRing(x, y, 100 + (x / 60) * 60, 350, 12, 4);
                       }),
                 w, h, tin::Image::Format::PNG),
         kPageRefusedOneShape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanedPage page = clean(c.file);
        EXPECT_FALSE(page.ok);
        EXPECT_EQ(page.reason, c.reason);
        EXPECT_TRUE(page.rgba.empty());
        EXPECT_EQ(page.regionCount, 0);
    }
    // A null pointer is no picture either, whatever size comes with it.
    EXPECT_EQ(cleanPage(nullptr, 100).reason, kPageRefusedNotAPicture);
}

// The pages cleaned one after another are the yardstick. Any state shared between calls of
// cleanPage() could show up as a difference in the pixels or the count.
TEST(PageCleaning, PagesCleanedOnFourThreadsAtOnceAreThoseOfOneThread) {
    std::vector<std::vector<unsigned char>> files;
    const std::vector<PhotoCase> cases = photoCases();
    for (size_t i = 0; i < 4; ++i) {
        const Picture picture = shippedPicture(cases[i].picture);
        ASSERT_FALSE(picture.rgba.empty());
        PhotoRecipe recipe = cases[i].recipe;
        recipe.scale = 1.0;  // what the threads share matters here, not the photo's size
        // Each photo is made once and kept, so both runs clean the very same bytes.
        files.push_back(makePhoto(picture.rgba, picture.width, picture.height, recipe).file);
    }
    std::vector<CleanedPage> alone;
    for (const auto& file : files) alone.push_back(clean(file));
    // The vector has its full size before the threads start, so each writes to an element of its
    // own, nothing is reallocated and no lock is needed.
    std::vector<CleanedPage> together(files.size());
    std::vector<std::thread> threads;
    // i is captured by value because the loop goes on changing it while the thread runs; the
    // vectors are captured by reference and have to outlive the threads.
    for (size_t i = 0; i < files.size(); ++i) threads.emplace_back([&, i] { together[i] = clean(files[i]); });
    // All threads are joined before the results are read. Destroying one that is still joinable
    // would end the program.
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < files.size(); ++i) {
        // Without this check two equal refusals would pass the comparisons below.
        EXPECT_TRUE(alone[i].ok) << alone[i].reason;
        EXPECT_EQ(together[i].ok, alone[i].ok);
        EXPECT_EQ(together[i].regionCount, alone[i].regionCount);
        EXPECT_TRUE(together[i].rgba == alone[i].rgba) << "page " << i;
    }
}
