// PNG files written from rows as a framebuffer holds them (bottom row first,
// premultiplied) and as an Image holds them, large enough to be deflated in
// stripes on several threads: our decoder and pngcheck read them, and the
// pixels are the straight-alpha picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/PngWriter.h"
#include "support/TempFolder.h"

namespace {

// Flat colours with soft edges, every alpha from 0 to 255 along a row.
std::vector<unsigned char> straightPicture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Blocks of 40 by 30 pixels, with every third one along a row or column flat and
            // opaque: (0, 0) gives 0 and is flat, (40, 0) gives 1 and is not, (80, 30) gives 2 + 1
            // = 3 and is flat again.
            const bool band = (x / 40 + y / 30) % 3 == 0;
            p[0] = static_cast<unsigned char>(band ? 230 : (x * 3) & 0xFF);
            p[1] = static_cast<unsigned char>(band ? 40 : y & 0xFF);
            p[2] = static_cast<unsigned char>((x + y) % 7 * 30);
            p[3] = static_cast<unsigned char>(band ? 255 : x % 256);
        }
    }
    return rgba;
}

// The same picture as a render target holds it: premultiplied, flipped.
std::vector<unsigned char> asFramebuffer(const std::vector<unsigned char>& straight, int width, int height) {
    std::vector<unsigned char> out(straight.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Output row 0 is taken from the last row of the picture, since a framebuffer starts at
        // the bottom.
        const unsigned char* from = &straight[stride * static_cast<size_t>(height - 1 - y)];
        unsigned char* to = &out[stride * static_cast<size_t>(y)];
        for (size_t i = 0; i < stride; i += 4) {
            const unsigned a = from[i + 3];
            // Adding 127 rounds to the nearest value instead of down: 201 at alpha 100 gives
            // (20100 + 127) / 255 = 79, where plain division would give 78.
            for (int c = 0; c < 3; ++c) to[i + c] = static_cast<unsigned char>((from[i + c] * a + 127) / 255);
            to[i + 3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

// A deflate stream flushed with zlib's sync flush ends in an empty stored block, whose last four
// bytes are these. Stripes compressed separately and then joined leave such marks between them.
bool hasSyncFlush(const std::vector<unsigned char>& png) {
    static const unsigned char marker[] = {0, 0, 0xFF, 0xFF};
    return std::search(png.begin(), png.end(), marker, marker + 4) != png.end();
}

}  // namespace

TEST(PngWriterTest, StripedFilesDecodeToTheStraightPicture) {
    const int w = 700, h = 420;  // 1.2 MB of rows: several stripes
    const std::vector<unsigned char> straight = straightPicture(w, h);
    const std::vector<unsigned char> framebuffer = asFramebuffer(straight, w, h);
    // What dividing the premultiplied colours back by alpha gives.
    std::vector<unsigned char> divided = asFramebuffer(straight, w, h);
    // Premultiplying loses detail at low alpha, so the original picture cannot be the reference
    // for framebuffer rows: 200 at alpha 3 is stored as 2 and comes back as 2 * 255 / 3 = 170.
    tin::unpremultiplyRgba(divided.data(), divided.size());
    // Still bottom row first, but no longer premultiplied; rowFromTop() below takes care of the
    // flip.
    const tin::PixelRowsView flippedDivided{divided.data(), w, h, true, false};

    struct Case {
        const char* name;
        tin::PixelRowsView source;
        bool withAlpha;
        int level;
    };
    const Case cases[] = {
        {"image rows, alpha, level 1", {straight.data(), w, h, false, false}, true, 1},
        {"framebuffer rows, alpha, level 1", {framebuffer.data(), w, h, true, true}, true, 1},
        {"framebuffer rows, no alpha, level 6", {framebuffer.data(), w, h, true, true}, false, 6},
        {"image rows, stored (level 0)", {straight.data(), w, h, false, false}, true, 0},
    };
    const std::string path = tin::test::programFolder().path() + "/striped.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tin::PngWriteOptions options;
        options.withAlpha = c.withAlpha;
        options.compressionLevel = c.level;
        ASSERT_TRUE(tin::writePngFile(c.source, options, path));
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        // With a single processor the rows may be written in one piece, so the mark is not
        // demanded. The call may also return 0 when the number is unknown, which skips the check
        // as well.
        if (std::thread::hardware_concurrency() > 1) {
            EXPECT_TRUE(hasSyncFlush(bytes)) << "written in one piece";
        }
        EXPECT_EQ(std::system(("pngcheck -q '" + path + "' >/dev/null").c_str()), 0) << "pngcheck rejects it";

        tin::RefPtr<tin::Image> back(tin::Image::create());
        ASSERT_TRUE(back->initWithData(bytes.data(), bytes.size()));
        ASSERT_EQ(back->getWidth(), w);
        ASSERT_EQ(back->getHeight(), h);
        EXPECT_EQ(back->hasAlpha(), c.withAlpha);
        const bool fromFramebuffer = c.source.premultiplied;
        // Differences are counted and checked once, as a failure reported for every byte could
        // mean over a million messages.
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            const unsigned char* expected =
                fromFramebuffer ? flippedDivided.rowFromTop(y) : &straight[static_cast<size_t>(y) * w * 4];
            const unsigned char* got = back->getData() + static_cast<size_t>(y) * w * 4;
            for (int i = 0; i < w * 4; ++i) {
                // Every fourth byte is alpha. In a file without alpha it reads back as 255, while
                // the colours are still expected to be the divided ones, not the premultiplied
                // ones.
                const unsigned char want = (i % 4 == 3 && !c.withAlpha) ? 255 : expected[i];
                if (got[i] != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngWriterTest, NothingToWriteIsRefusedAndLeavesNoFile) {
    const std::string path = tin::test::programFolder().path() + "/nothing.png";
    // A default view has no pixels. The refusal has to come without creating the file, and the
    // name is used by no other test here, so finding it would mean that this call left it.
    EXPECT_FALSE(tin::writePngFile(tin::PixelRowsView{}, tin::PngWriteOptions{}, path));
    EXPECT_FALSE(std::ifstream(path).good());
}
