// The size a picture declares, read before anything is decoded, and the
// limits a caller sets on outside input: a hostile header costs neither
// memory nor time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "platform/PlatformTestSupport.h"
#include "support/HostilePictures.h"
#include "support/PeakMemory.h"

namespace {

using tin::Image;
using Bytes = std::vector<unsigned char>;

Bytes encoded(int width, int height, Image::Format format) {
    std::vector<unsigned char> rgba(size_t(width) * height * 4, 90);
    Image image;
    image.initWithRawData(rgba.data(), width, height);
    Bytes out;
    image.encode(format, Image::SaveOptions{}, &out);
    return out;
}

// A JPEG with a large APP segment before its frame header.
Bytes jpegWithLargeApp(int width, int height) {
    Bytes jpeg = encoded(width, height, Image::Format::JPEG);
    // A segment's length field counts its own two bytes but not the marker. FF F0 is 65520, so the
    // whole segment is 2 + 65520 = 65522 bytes, and a reader that skips by the length lands
    // exactly on the segment that used to follow the start marker.
    Bytes app = {0xFF, 0xE5, 0xFF, 0xF0};
    app.resize(2 + 0xFFF0, 'x');
    jpeg.insert(jpeg.begin() + 2, app.begin(), app.end());
    return jpeg;
}

TEST(ImageHeaderTest, TheDeclaredSizeIsReadFromTheHeaderAlone) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
        int width, height;
    };
    Bytes noFrame = encoded(8, 8, Image::Format::JPEG);
    // Only the marker code changes, so the segment's length stays right and a reader can still
    // step over it. The bound on i + 1 keeps the look-ahead inside the buffer.
    for (size_t i = 2; i + 1 < noFrame.size(); ++i)
        if (noFrame[i] == 0xFF && noFrame[i + 1] == 0xC0)
            noFrame[i + 1] = 0xE7;  // the frame becomes an APP segment
    Bytes zeroWide = tin::test::pngDeclaring(0, 10, 10);
    Bytes cut = encoded(30, 20, Image::Format::PNG);
    // A PNG opens with an 8-byte signature, a 4-byte chunk length, a 4-byte chunk type and a
    // 4-byte width. Twenty bytes therefore end right after the width, and the height is missing.
    cut.resize(20);
    const Case cases[] = {
        {"PNG", encoded(30, 20, Image::Format::PNG), true, 30, 20},
        {"JPEG", encoded(16, 12, Image::Format::JPEG), true, 16, 12},
        {"JPEG with a 64 KB segment first", jpegWithLargeApp(40, 24), true, 40, 24},
        {"PNG declaring 8192 x 8192", tin::test::pngDeclaring(8192, 8192, 100), true, 8192, 8192},
        {"JPEG declaring 1536 x 10509", tin::test::jpegDeclaring(1536, 10509), true, 1536, 10509},
        {"PNG cut in its header", cut, false, 0, 0},
        {"PNG 0 wide", zeroWide, false, 0, 0},
        {"JPEG without a frame", noFrame, false, 0, 0},
        {"html", Bytes{'<', 'h', 't', 'm', 'l', '>'}, false, 0, 0},
        {"nothing", Bytes{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a success that leaves either value unset fails the checks below.
        int width = -1;
        int height = -1;
        std::string error;
        // In the empty case data() may be null, with a size of 0, and that too has to come back as
        // a plain refusal.
        EXPECT_EQ(Image::readSize(c.bytes.data(), c.bytes.size(), &width, &height, &error), c.ok)
            << c.what << ": " << error;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
        const std::string path = tin::test::programFolder().path() + "/header-case";
        // Each case overwrites the same file. Opening it for output truncates it, so nothing of a
        // longer earlier case remains, and a name without an extension gives no hint of the
        // format.
        tintest::writeRaw(path, std::string(c.bytes.begin(), c.bytes.end()));
        int fileWidth = -1;
        int fileHeight = -1;
        EXPECT_EQ(Image::readFileSize(path, &fileWidth, &fileHeight), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(fileWidth, c.width) << c.what;
            EXPECT_EQ(fileHeight, c.height) << c.what;
        }
    }
}

// What each hostile picture costs to refuse: well under what decoding what
// it declares would take (8192 x 8192 RGBA is 256 MB, 1536 x 10509 is 62 MB).
TEST(ImageHeaderTest, HostilePicturesAreRefusedWithinTheirCallersLimitsWithoutTheirMemory) {
    Image::Limits logo;
    logo.maxWidth = logo.maxHeight = 1024;
    const Image::Limits none;
    struct Case {
        const char* what;
        Bytes bytes;
        Image::Limits limits;
        // Part of the expected log line, which tells a refusal for the declared size from one met
        // in the picture data.
        const char* reason;
    };
    const Case cases[] = {
        {"a logo declaring 8192 x 8192", tin::test::pngDeclaring(8192, 8192, 1 << 20), logo,
         "more than 1024x1024"},
        {"a logo declaring 1536 x 10509", tin::test::jpegDeclaring(1536, 10509), logo, "more than 1024x1024"},
        {"any JPEG declaring 1536 x 10509 in 300 bytes", tin::test::jpegDeclaring(1536, 10509), none,
         "truncated"},
        {"a PNG declaring 16384 x 4096 with one row of data", tin::test::pngDeclaring(16384, 4096, 65537),
         none, "cannot decode"},
    };
    for (const Case& c : cases) {
        tintest::LogCapture log;
        tintest::PeakMemory memory;
        Image image;
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size(), c.limits)) << c.what;
        EXPECT_TRUE(image.isEmpty()) << c.what;
        // The smallest picture declared here, 1536 x 10509, takes about 62 MB as RGBA, so a bound
        // of 24 MB fails if a full buffer is filled before the refusal.
        EXPECT_LT(memory.growth(), size_t(24) << 20) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what << "\n" << log.joined();
    }
}

TEST(ImageHeaderTest, AFileIsRefusedByItsSizeOrItsHeaderBeforeItIsRead) {
    const std::string folder = tin::test::programFolder().path();
    Bytes large = encoded(64, 64, Image::Format::PNG);
    // The picture stays valid and only 64 x 64, so nothing but the 3145728 added bytes can take it
    // over a limit: small allows 1048576 in all.
    large.resize(large.size() + (3 << 20), 0);  // trailing bytes after the picture
    Image::Limits small;
    small.maxBytes = 1 << 20;
    Image::Limits narrow;
    // The height limit keeps its default, which is why the expected text below stops at 32x.
    narrow.maxWidth = 32;
    struct Case {
        const char* what;
        Bytes bytes;
        Image::Limits limits;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"a picture within the limits", encoded(64, 64, Image::Format::PNG), Image::Limits{}, true, ""},
        {"a file over the byte limit", large, small, false, "larger than 1048576 bytes"},
        {"a picture wider than the limit", encoded(64, 64, Image::Format::PNG), narrow, false,
         "is 64x64, more than 32x"},
        {"a progress picture declaring 4000 x 4000", tin::test::pngDeclaring(4000, 4000, 100),
         Image::Limits{1544, 1380}, false, "4000x4000"},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/limits.png";
        tintest::writeRaw(path, std::string(c.bytes.begin(), c.bytes.end()));
        // Made anew for each case, so a match can't come from an earlier case's refusal.
        tintest::LogCapture log;
        Image image;
        EXPECT_EQ(image.initWithFile(path, c.limits), c.ok) << c.what << "\n" << log.joined();
        if (!c.ok) {
            EXPECT_TRUE(log.contains(c.reason)) << c.what << "\n" << log.joined();
        }
    }
}

}  // namespace
