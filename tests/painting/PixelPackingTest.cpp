// Packed pixels come back exactly, whatever mix of runs and single pixels
// the rows hold, and bytes that are not packed pixels are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Model/v2.0/PixelPacking.h"

namespace {

// Rows of pixels from text, one character a pixel: the same letter is the
// same pixel value.
std::vector<unsigned char> pixelsOf(const std::vector<std::string>& rows) {
    std::vector<unsigned char> out;
    for (const std::string& row : rows)
        for (char c : row) {
            const unsigned char v = static_cast<unsigned char>(c);
            for (unsigned char b : {v, static_cast<unsigned char>(v * 3), static_cast<unsigned char>(255 - v),
                                    static_cast<unsigned char>(255)})
                out.push_back(b);
        }
    return out;
}

}  // namespace

TEST(PixelPackingTest, EveryMixOfRunsAndSinglePixelsComesBackExactly) {
    const std::vector<std::vector<std::string>> cases = {
        {"a"},
        {"ab"},
        {"aab"},
        {"aaab"},
        {"abcdefgh"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"},
        {"baaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"aaaa", "aaaa", "aaaa"},  // one run over several rows
        {"abca", "aabc", "ccca"},  // runs that start at the end of a row
        {"abab", "abab"},
        {"aabbaabbccddccdd", "xyzxyzxyzxyzxyzx"},
    };
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows.front());
        const std::vector<unsigned char> pixels = pixelsOf(rows);
        const int width = static_cast<int>(rows.front().size());
        const int height = static_cast<int>(rows.size());
        const std::vector<unsigned char> packed = packPixels(pixels.data(), width, height, width * 4u);
        ASSERT_FALSE(packed.empty());
        std::vector<unsigned char> back(pixels.size(), 7);
        ASSERT_TRUE(unpackPixels(packed, back.data(), pixels.size() / 4));
        EXPECT_EQ(back, pixels);
    }
    // Rows taken from a wider picture: only the rows' own pixels are packed.
    const std::vector<unsigned char> wide = pixelsOf({"xxaaaayy", "xxaabbyy"});
    const std::vector<unsigned char> packed = packPixels(wide.data() + 2 * 4, 4, 2, 8 * 4);
    std::vector<unsigned char> back(4 * 2 * 4);
    ASSERT_TRUE(unpackPixels(packed, back.data(), 8));
    EXPECT_EQ(back, pixelsOf({"aaaa", "aabb"}));
}

// A history packs the difference of two states row by row, skipping the
// rows that did not change.
TEST(PixelPackingTest, DifferencesAndZerosAddedRowByRowComeBackAsTheirPixels) {
    const std::vector<unsigned char> before =
        pixelsOf({"aaaaaaaaaa", "abcabcabca", "aaaaaaaaaa", "zzzzzzzzzz"});
    const std::vector<unsigned char> after =
        pixelsOf({"aaaaaaaaaa", "abcxxxabca", "bbbbbbbbbb", "zzzzzzzzzz"});
    for (size_t zeros : {size_t{1}, size_t{2}, size_t{10}}) {
        SCOPED_TRACE(zeros);
        PixelPacker packer;
        std::vector<unsigned char> expected;
        for (int row = 0; row < 4; ++row) {
            const size_t at = static_cast<size_t>(row) * 40;
            if (row % 3 == 0) {
                packer.addZeros(zeros);
                expected.insert(expected.end(), zeros * 4, 0);
            } else {
                packer.addDifference(before.data() + at, after.data() + at, 10);
                for (size_t i = 0; i < 40; ++i)
                    expected.push_back(static_cast<unsigned char>(before[at + i] ^ after[at + i]));
            }
        }
        packer.add(after.data(), 3);
        expected.insert(expected.end(), after.begin(), after.begin() + 12);
        const std::vector<unsigned char> packed = packer.finish();
        std::vector<unsigned char> back(expected.size());
        ASSERT_TRUE(unpackPixels(packed, back.data(), expected.size() / 4));
        EXPECT_EQ(back, expected);
    }
}

TEST(PixelPackingTest, FlatColourPacksSmall) {
    std::vector<unsigned char> canvas(772u * 640u * 4u, 255);
    const std::vector<unsigned char> packed = packPixels(canvas.data(), 772, 640, 772 * 4u);
    EXPECT_LT(packed.size(), 1000u);
}

TEST(PixelPackingTest, BytesThatAreNotPackedPixelsAreRefused) {
    const std::vector<unsigned char> pixels = pixelsOf({"aaaabcdeffff"});
    const std::vector<unsigned char> packed = packPixels(pixels.data(), 12, 1, 48);
    std::vector<unsigned char> out(pixels.size());
    EXPECT_FALSE(unpackPixels(packed, out.data(), 11)) << "more pixels than asked for";
    EXPECT_FALSE(unpackPixels(packed, out.data(), 13)) << "fewer pixels than asked for";
    EXPECT_FALSE(unpackPixels(std::vector<unsigned char>(packed.begin(), packed.end() - 3), out.data(), 12));
    EXPECT_FALSE(unpackPixels(std::vector<unsigned char>(4, 0), out.data(), 12));
    std::vector<unsigned char> spoilt = packed;
    spoilt[2] ^= 0x40;  // the length of the tokens
    EXPECT_FALSE(unpackPixels(spoilt, out.data(), 12));
    EXPECT_TRUE(unpackPixels(packed, out.data(), 12));
}
