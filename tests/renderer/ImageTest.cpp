// Image decoding, encoding and saving, checked against the bytes we put in
// and against other programs' decoders (pngcheck, djpeg, Python's zlib).
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using tin::Image;
using tin::RefPtr;

namespace {

std::string tempDir() {
    return tin::test::programFolder().path();
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
// empty vector and no error, so a caller has to check first that the file was written.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the command's own exit code, or -1 when it did not end normally, for example by a signal.
// A tool that is not installed makes the shell return 127, so a comparison with 0 fails instead of
// passing unnoticed.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture with every kind of pixel: opaque, transparent, half-transparent,
// and a gradient so that rows and columns cannot be swapped unnoticed.
std::vector<unsigned char> testPattern(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The last column reaches exactly 255: with width 37, x = 18 gives 18 * 255 / 36 = 127
            // and x = 36 gives 255. The divisors here and in the next line need a width and a
            // height of at least 2.
            p[0] = static_cast<unsigned char>(x * 255 / (width - 1));
            p[1] = static_cast<unsigned char>(y * 255 / (height - 1));
            p[2] = static_cast<unsigned char>((x * 7 + y * 13) & 0xFF);
            // Alpha changes by thirds of the width. With width 37, columns 0 to 11 are opaque, 12
            // to 23 have 128, and the rest alternate by row between 17 (even) and 0 (odd), so
            // fully transparent pixels still carry colours that a lossless format must keep.
            p[3] = static_cast<unsigned char>(x < width / 3 ? 255
                                                            : (x < 2 * width / 3 ? 128 : (y % 2 ? 0 : 17)));
        }
    }
    return rgba;
}

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the caller still gets the image, and the test is
// marked as failed.
RefPtr<Image> rawImage(const std::vector<unsigned char>& rgba, int width, int height) {
    RefPtr<Image> image(Image::create());
    EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height));
    return image;
}

// --- A minimal PNG writer for colour types our encoder never produces. ---
void appendChunk(std::vector<unsigned char>* png, const char* type, const std::vector<unsigned char>& data) {
    // PNG stores its integers with the high byte first: 258 becomes 0, 0, 1, 2.
    auto be32 = [png](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) png->push_back(static_cast<unsigned char>(v >> s));
    };
    // The length counts the data alone, without the type and the CRC, so an empty chunk such as
    // IEND starts with four zero bytes.
    be32(static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the place where the type begins
    // is remembered here. It is an index and not a pointer because the inserts below may move the
    // buffer.
    size_t start = png->size();
    png->insert(png->end(), type, type + 4);
    png->insert(png->end(), data.begin(), data.end());
    be32(static_cast<uint32_t>(crc32(0, png->data() + start, static_cast<uInt>(png->size() - start))));
}

// Samples are packed as the PNG format packs them: at bit depth 1 eight pixels share a byte, at 16
// a sample takes two bytes, high byte first. The rows must all have the same length in bytes, and
// the height must not be 0, since buildPng() divides by it.
struct RawPng {
    int width, height, bitDepth, colorType;
    std::vector<unsigned char> rows;  // unfiltered scanlines without filter bytes
    std::vector<unsigned char> palette, transparency;
};

std::vector<unsigned char> buildPng(const RawPng& raw) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    for (uint32_t v : {static_cast<uint32_t>(raw.width), static_cast<uint32_t>(raw.height)}) {
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<unsigned char>(v >> s));
    }
    // The three zeros are the compression method (deflate), the filter method and no interlacing.
    ihdr.insert(ihdr.end(), {static_cast<unsigned char>(raw.bitDepth),
                             static_cast<unsigned char>(raw.colorType), 0, 0, 0});
    appendChunk(&png, "IHDR", ihdr);
    // The format wants the palette before the transparency, and both before the pixel data. An
    // empty vector means that the chunk is left out altogether.
    if (!raw.palette.empty()) appendChunk(&png, "PLTE", raw.palette);
    if (!raw.transparency.empty()) appendChunk(&png, "tRNS", raw.transparency);
    // The row length comes from the data, not from width and bit depth. Two 16-bit RGB pixels in
    // one row are 12 bytes, and so is the stride; two 1-bit grey pixels are a single byte.
    size_t stride = raw.rows.size() / static_cast<size_t>(raw.height);
    std::vector<unsigned char> filtered;
    for (int y = 0; y < raw.height; ++y) {
        // Every scanline starts with its filter type; 0 means that the bytes follow unfiltered.
        filtered.push_back(0);
        filtered.insert(filtered.end(), raw.rows.begin() + static_cast<long>(stride * y),
                        raw.rows.begin() + static_cast<long>(stride * (y + 1)));
    }
    // compressBound() gives the largest size the result can have. compress() then sets size to the
    // real length, and the resize cuts off the unused tail, which would otherwise end up inside
    // the IDAT chunk.
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<unsigned char> idat(size);
    compress(idat.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()));
    idat.resize(size);
    appendChunk(&png, "IDAT", idat);
    appendChunk(&png, "IEND", {});
    return png;
}

}  // namespace

TEST(ImageTest, PngRoundTripKeepsExactPixels) {
    const int w = 37, h = 23;  // odd sizes: no row padding hides an error
    std::vector<unsigned char> rgba = testPattern(w, h);
    RefPtr<Image> source = rawImage(rgba, w, h);
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "with alpha" : "without alpha");
        std::string path = tempDir() + (withAlpha ? "/rgba.png" : "/rgb.png");
        ASSERT_TRUE(source->saveToFile(path, withAlpha));
        RefPtr<Image> back(Image::create());
        ASSERT_TRUE(back->initWithFile(path));
        ASSERT_EQ(back->getWidth(), w);
        ASSERT_EQ(back->getHeight(), h);
        EXPECT_EQ(back->hasAlpha(), withAlpha);
        std::vector<unsigned char> expected = rgba;
        // A file saved without alpha comes back opaque, so the expected alpha is 255 everywhere
        // while the colours stay as they were, even under pixels that were fully transparent.
        if (!withAlpha) {
            for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        }
        // This reads expected.size() bytes from the decoded image with no bound of its own; the
        // size assertions above make sure that there are that many.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), back->getData()));
    }
}

// The level trades time for size and must not touch the pixels. Level 0 stores the data without
// compressing it, so the range covers that path as well as the strongest compression.
TEST(ImageTest, EveryCompressionLevelGivesTheSamePixels) {
    const int w = 64, h = 40;
    std::vector<unsigned char> rgba = testPattern(w, h);
    RefPtr<Image> source = rawImage(rgba, w, h);
    for (int level : {0, 1, 2, 6, 9}) {
        SCOPED_TRACE(level);
        Image::SaveOptions options;
        options.pngCompressionLevel = level;
        std::vector<unsigned char> png;
        ASSERT_TRUE(source->encode(Image::Format::PNG, options, &png));
        RefPtr<Image> back(Image::create());
        ASSERT_TRUE(back->initWithData(png.data(), png.size()));
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back->getData()));
    }
}

namespace {

// An RGBA picture encoded by libpng itself, Adam7-interlaced or not.
std::vector<unsigned char> libpngEncoded(const std::vector<unsigned char>& rgba, int width, int height,
                                         bool interlaced) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng calls back through a plain C function pointer, which cannot carry a capture. The
    // output vector therefore travels as the I/O pointer and is fetched again inside the callback.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // These are pointers into the caller's pixels, not copies, so rgba has to stay in place until
    // the picture is written. The cast is there because libpng takes its rows as non-const.
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(rgba.data()) + static_cast<size_t>(y) * width * 4);
    png_set_rows(png, info, rows.data());
    // Writes the header, the pixels and the end in one call. For an interlaced picture libpng
    // makes the seven Adam7 passes itself from the same row pointers.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

// Plain pictures are decoded row by row, interlaced ones pass by pass: every
// pixel of both is the one encoded.
TEST(ImageTest, PlainAndInterlacedPicturesDecodeToTheirPixels) {
    // Adam7 works in blocks of 8 by 8 pixels. Neither side is a multiple of 8, so the passes also
    // have to cope with incomplete blocks at the right and bottom edges.
    const int width = 13, height = 11;
    std::vector<unsigned char> rgba;
    // 37 is odd, so the byte values repeat only after 256 bytes, or 64 pixels. A pixel that lands
    // fewer than 64 places away from its own therefore shows up as a difference.
    for (int i = 0; i < width * height * 4; ++i) rgba.push_back(static_cast<unsigned char>(i * 37 % 256));
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const std::vector<unsigned char> bytes = libpngEncoded(rgba, width, height, interlaced);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithData(bytes.data(), bytes.size()));
        ASSERT_EQ(image->getWidth(), width);
        ASSERT_EQ(image->getHeight(), height);
        EXPECT_EQ(std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen()), rgba);
    }
}

TEST(ImageTest, DecodingExpandsEveryColourType) {
    struct Case {
        const char* name;
        RawPng png;
        std::vector<unsigned char> expected;  // RGBA of the two pixels
        // True for an alpha channel and also when a tRNS chunk alone brings the transparency.
        bool hasAlpha;
    };
    // How some of the rows work: for "grey 1" the byte 0x40 is 01000000 in bits, so the pixels are
    // 0 and 1 and widen to 0 and 255. In the palette case tRNS has one entry, so index 0 gets
    // alpha 0x7F and index 1 stays opaque. In the colour case tRNS names 4, 5, 6 as 16-bit values,
    // and the pixel of exactly that colour becomes transparent.
    const Case cases[] = {
        {"grey 8", {2, 1, 8, 0, {0x10, 0xF0}, {}, {}}, {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}, false},
        {"grey 1", {2, 1, 1, 0, {0x40}, {}, {}}, {0, 0, 0, 255, 255, 255, 255, 255}, false},
        {"grey+alpha",
         {2, 1, 8, 4, {0x20, 0x80, 0xFF, 0x00}, {}, {}},
         {0x20, 0x20, 0x20, 0x80, 255, 255, 255, 0},
         true},
        {"palette+tRNS",
         {2, 1, 8, 3, {1, 0}, {10, 20, 30, 40, 50, 60}, {0x7F}},
         {40, 50, 60, 255, 10, 20, 30, 0x7F},
         true},
        {"rgb 16",
         {2, 1, 16, 2, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0x00}, {}, {}},
         {0x12, 0x56, 0x9A, 255, 255, 0, 0x80, 255},
         false},
        {"rgb+tRNS colour",
         {2, 1, 8, 2, {1, 2, 3, 4, 5, 6}, {}, {0, 4, 0, 5, 0, 6}},
         {1, 2, 3, 255, 4, 5, 6, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = buildPng(c.png);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithData(bytes.data(), bytes.size()));
        ASSERT_EQ(image->getWidth(), 2);
        ASSERT_EQ(image->getHeight(), 1);
        EXPECT_EQ(image->hasAlpha(), c.hasAlpha);
        std::vector<unsigned char> got(image->getData(), image->getData() + 8);
        // 16-bit samples are scaled to 8 bits, which may round up by one.
        for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(got[i], c.expected[i], c.png.bitDepth == 16 ? 1 : 0) << i;
    }
}

TEST(ImageTest, JpegRoundTripKeepsSizeAndColours) {
    const int w = 61, h = 33;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Turns the pixel number into a column, so the picture has two flat halves: columns 0 to
        // 29 are (200, 120, 40) and 30 to 60 are (30, 120, 220).
        size_t x = (i / 4) % w;
        rgba[i] = x < w / 2 ? 200 : 30;
        rgba[i + 1] = 120;
        rgba[i + 2] = x < w / 2 ? 40 : 220;
        rgba[i + 3] = 77;  // dropped: JPEG has no alpha
    }
    RefPtr<Image> source = rawImage(rgba, w, h);
    // The format is chosen by the file name's ending, so an upper-case, longer spelling has to
    // lead to a JPEG as well.
    for (const char* name : {"/q.jpg", "/q.JPEG"}) {
        SCOPED_TRACE(name);
        std::string path = tempDir() + name;
        ASSERT_TRUE(source->saveToFile(path));
        RefPtr<Image> back(Image::create());
        ASSERT_TRUE(back->initWithFile(path));
        EXPECT_EQ(back->getWidth(), w);
        EXPECT_EQ(back->getHeight(), h);
        EXPECT_FALSE(back->hasAlpha());
        unsigned char left[4], right[4];
        // Columns 5 and 56 lie well away from the border at column 30, where JPEG's lossy blocks
        // mix the two colours. Inside the flat halves a tolerance of 12 is enough.
        back->getPixel(5, 10, left);
        back->getPixel(w - 5, 10, right);
        EXPECT_NEAR(left[0], 200, 12);
        EXPECT_NEAR(left[2], 40, 12);
        EXPECT_NEAR(right[0], 30, 12);
        EXPECT_NEAR(right[2], 220, 12);
        EXPECT_EQ(left[3], 255);
    }
}

// The same picture is encoded twice with nothing but the quality changed, so a smaller file at 10
// than at 95 shows that the option reaches the encoder.
TEST(ImageTest, JpegQualityChangesTheFile) {
    const int w = 64, h = 64;
    RefPtr<Image> source = rawImage(testPattern(w, h), w, h);
    std::vector<unsigned char> low, high;
    Image::SaveOptions options;
    options.jpegQuality = 10;
    ASSERT_TRUE(source->encode(Image::Format::JPEG, options, &low));
    options.jpegQuality = 95;
    ASSERT_TRUE(source->encode(Image::Format::JPEG, options, &high));
    EXPECT_LT(low.size(), high.size());
}

TEST(ImageTest, BadFilesFailCleanlyWithAReason) {
    const int w = 40, h = 30;
    RefPtr<Image> source = rawImage(testPattern(w, h), w, h);
    std::vector<unsigned char> png, jpeg;
    ASSERT_TRUE(source->encode(Image::Format::PNG, Image::SaveOptions(), &png));
    ASSERT_TRUE(source->encode(Image::Format::JPEG, Image::SaveOptions(), &jpeg));

    // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk starts at offset 33 and
    // its CRC covers the byte changed here. The exclusive or with a nonzero value makes sure that
    // the byte really differs.
    std::vector<unsigned char> badCrc = png;
    badCrc[40] ^= 0x55;  // inside the IDAT chunk
    // A forged 100000-pixel-wide header (valid CRC): refused, not allocated.
    std::vector<unsigned char> hugePng =
        buildPng({100000, 1, 8, 0, std::vector<unsigned char>(100000, 0), {}, {}});
    // The start is that of a JFIF file, so the data looks like a JPEG at first, and the failure
    // has to come from the noise after it.
    std::vector<unsigned char> garbageJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    for (int i = 0; i < 200; ++i) garbageJpeg.push_back(static_cast<unsigned char>(i * 37));

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The cuts fall at different depths: 8 bytes are just the signature, and 20 end inside the 13
    // bytes of IHDR data, which start at offset 16. The cuts in the pixels leave a valid header,
    // so decoding can begin before the data runs out.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
        {"png cut in the header", std::vector<unsigned char>(png.begin(), png.begin() + 20)},
        {"png cut in the pixels", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2)},
        {"png with a damaged chunk", badCrc},
        {"png wider than allowed", hugePng},
        {"garbage jpeg", garbageJpeg},
        {"jpeg cut in the pixels",
         std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3)},
        {"jpeg cut in the header", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for every case, so that a message logged for an earlier one cannot
        // satisfy the check below.
        tin::test::LogCapture log;
        RefPtr<Image> image(Image::create());
        EXPECT_FALSE(image->initWithData(c.bytes.data(), c.bytes.size()));
        // A failed decode leaves the image empty with width 0, even when the header had already
        // given a size, so no half-decoded picture can be used by mistake.
        EXPECT_TRUE(image->isEmpty());
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_TRUE(log.contains("cannot decode image", tin::LogLevel::Error)) << log.joined();
    }
    // And from a file: the path is named in the log.
    std::string truncated = tempDir() + "/truncated.png";
    // The closing IEND chunk is 12 bytes long, so cutting 20 removes it together with the last 8
    // bytes of the chunk before it.
    writeFile(truncated, std::vector<unsigned char>(png.begin(), png.begin() + png.size() - 20));
    tin::test::LogCapture log;
    RefPtr<Image> image(Image::create());
    EXPECT_FALSE(image->initWithFile(truncated));
    EXPECT_TRUE(log.contains(truncated, tin::LogLevel::Error)) << log.joined();
    EXPECT_FALSE(image->initWithFile(tempDir() + "/missing.png"));
}

TEST(ImageTest, SavingRefusesWhatItCannotWrite) {
    RefPtr<Image> source = rawImage(testPattern(8, 8), 8, 8);
    tin::test::LogCapture log;
    EXPECT_FALSE(source->saveToFile(tempDir() + "/picture.bmp"));
    EXPECT_FALSE(source->saveToFile(tempDir() + "/no/such/folder/picture.png"));
    RefPtr<Image> empty(Image::create());
    EXPECT_FALSE(empty->saveToFile(tempDir() + "/empty.png"));
    // Three saves were refused for three different reasons: an unknown ending, a folder that does
    // not exist and an image without pixels. Each refusal should leave at least one line.
    EXPECT_EQ(log.lines().size() >= 3, true) << log.joined();
    // A failed save leaves the good file that was there.
    std::string good = tempDir() + "/keep.png";
    ASSERT_TRUE(source->saveToFile(good));
    std::vector<unsigned char> before = readFile(good);
    // Saving an empty image over an existing file must fail without truncating or replacing it, so
    // the bytes are compared with those read before the attempt.
    EXPECT_FALSE(empty->saveToFile(good));
    EXPECT_EQ(readFile(good), before);
}

TEST(ImageTest, OtherDecodersReadOurFiles) {
    const int w = 45, h = 29;
    std::vector<unsigned char> rgba = testPattern(w, h);
    RefPtr<Image> source = rawImage(rgba, w, h);
    std::string png = tempDir() + "/other.png", jpg = tempDir() + "/other.jpg",
                raw = tempDir() + "/other.raw";
    // Alpha is asked for explicitly because the script below accepts nothing but 8-bit RGBA
    // (colour type 6).
    ASSERT_TRUE(source->saveToFile(png, true));
    ASSERT_TRUE(source->saveToFile(jpg));

    EXPECT_EQ(run("pngcheck -q '" + png + "' >/dev/null"), 0) << "pngcheck rejects our PNG";

    // Python's zlib inflates and unfilters the image data: the bytes must be ours.
    std::string script = tempDir() + "/unpng.py";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before Python opens it. The script joins the IDAT chunks, inflates them as one stream and
    // undoes the filter named by the first byte of each row. For example, filter 3 with a stored
    // byte 10, left 100 and above 51 gives 10 + (100 + 51) // 2 = 85.
    std::ofstream(script) << R"(import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        assert depth == 8 and colour == 6
    if kind == b'IDAT':
        idat += body
    pos += 12 + length
raw, stride, bpp = zlib.decompress(idat), width * 4, 4
out, prev = bytearray(), bytearray(stride)
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        p = a + b - c
        pr = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)
        line[i] = (line[i] + [0, a, b, (a + b) // 2, pr][f]) & 0xFF
    out += line
    prev = line
open(sys.argv[2], 'wb').write(out)
)";
    ASSERT_EQ(run("python3 '" + script + "' '" + png + "' '" + raw + "'"), 0);
    std::vector<unsigned char> decoded = readFile(raw);
    EXPECT_EQ(decoded, rgba);

    // djpeg writes a binary PPM: "P6\n<w> <h>\n255\n".
    std::string ppm = tempDir() + "/other.ppm";
    ASSERT_EQ(run("djpeg -pnm -outfile '" + ppm + "' '" + jpg + "'"), 0);
    std::vector<unsigned char> header = readFile(ppm);
    // The expected header is 13 bytes long and binary pixels follow it, so 20 bytes are enough for
    // the check and keep a failure message short. The minimum guards against a shorter file.
    std::string text(header.begin(), header.begin() + std::min<size_t>(header.size(), 20));
    // Searching backwards from position 0 can match only at the very start, so the result is 0 for
    // a file that begins with this header and npos otherwise.
    EXPECT_EQ(text.rfind("P6\n45 29\n255\n", 0), 0u) << text;
}
