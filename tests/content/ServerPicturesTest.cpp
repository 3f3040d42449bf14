// The pictures of server packs: the check a downloaded body passes before it
// is stored (and the fitting of another size), and how many pictures a pack
// has, whether a server pack is ready, what its book needs fetched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Model/DownloadBackoff.h"
#include "Model/TNPackManager.h"
#include "Model/TNServerPicture.h"
#include "content/PackFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "support/LogCapture.h"

namespace {

using tintest::catalogDocument;

// A picture of w x h: transparent, with an opaque black square in the middle
// a quarter of its width across.
std::vector<char> picture(int w, int h, bool alpha = true,
                          tin::Image::Format format = tin::Image::Format::PNG) {
    // Zero filling leaves every pixel black and clear, so the loops need to write alpha alone. The
    // size_t cast comes first so the whole product is worked out in that type, not in int.
    std::vector<unsigned char> rgba(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
            // Both axes are measured against w / 8, in whole numbers, so the ink stays square when
            // the picture is not. At 772 x 690, w / 8 is 96 and the ink covers x from 291 to 481.
            const bool ink = std::abs(x - w / 2) < w / 8 && std::abs(y - h / 2) < w / 8;
            p[3] = ink ? 255 : 0;
        }
    }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    image->initWithRawData(rgba.data(), w, h);
    tin::Image::SaveOptions options;
    // Without alpha the PNG still decodes but carries no transparency, which is what the "no
    // transparency" case below needs.
    options.withAlpha = alpha;
    std::vector<unsigned char> bytes;
    image->encode(format, options, &bytes);
    return std::vector<char>(bytes.begin(), bytes.end());
}

// The check inside is an EXPECT because gtest's ASSERT macros return without a value and so do not
// compile here. After a failed decode the caller still gets the image object.
tin::RefPtr<tin::Image> decode(const std::vector<unsigned char>& png) {
    tin::RefPtr<tin::Image> image(tin::Image::create());
    EXPECT_TRUE(image->initWithData(png.data(), png.size()));
    return image;
}

unsigned char alphaAt(const tin::Image& image, int x, int y) {
    unsigned char p[4];
    image.getPixel(x, y, p);
    return p[3];
}

TEST(ServerPictureTest, APictureOfTheLocalSizeIsKeptByteForByte) {
    const std::vector<char> body = picture(772, 690);
    std::vector<unsigned char> png;
    std::string reason;
    ASSERT_TRUE(ServerPicture::accept(body, &png, &reason)) << reason;
    // Equal bytes, not merely equal pixels: a body that already has the local size must not be
    // encoded again. Both sides become strings because one vector holds char and the other
    // unsigned char.
    EXPECT_EQ(std::string(png.begin(), png.end()), std::string(body.begin(), body.end()));
}

// Wider and taller pictures are scaled to fit and centred on transparent paper.
TEST(ServerPictureTest, AnotherSizeIsFittedIntoTheLocalSize) {
    struct Case {
        int w, h;
        float scale;  // what fits it into 772 x 690
    };
    // The scale is the smaller of 772 / w and 690 / h. 1544 x 690 is limited by width (0.5 against
    // 1), 386 x 690 by height (2 against 1), and 200 x 100 is enlarged by 3.86 rather than 6.9.
    for (const Case& c : {Case{1544, 690, 0.5f}, Case{386, 690, 1.0f}, Case{200, 100, 3.86f}}) {
        std::vector<unsigned char> png;
        std::string reason;
        ASSERT_TRUE(ServerPicture::accept(picture(c.w, c.h), &png, &reason)) << reason;
        tin::RefPtr<tin::Image> fitted = decode(png);
        ASSERT_EQ(fitted->getWidth(), 772);
        ASSERT_EQ(fitted->getHeight(), 690);
        // For 200 x 100 this is 25 * 3.86 = 96.5, so the probes fall at x = 479, still ink, and x
        // = 485, already clear. The three pixels either way leave room for rounding and for an
        // edge softened by scaling.
        const float half = c.w / 8.0f * c.scale;  // half the square's side, fitted
        EXPECT_EQ(alphaAt(*fitted, 386, 345), 255) << c.w << "x" << c.h;
        EXPECT_EQ(alphaAt(*fitted, int(386 + half - 3), 345), 255) << c.w << "x" << c.h;
        EXPECT_EQ(alphaAt(*fitted, int(386 + half + 3), 345), 0) << c.w << "x" << c.h;
        // This corner lies in the added margin in all three cases: above the picture for the two
        // wide ones, left of it for 386 x 690. It shows that the padding is transparent.
        EXPECT_EQ(alphaAt(*fitted, 2, 2), 0) << c.w << "x" << c.h;
    }
}

TEST(ServerPictureTest, BodiesThatAreNoSanePictureAreRefusedWithTheReason) {
    // The first half keeps the PNG signature and a header with a good size, so the body gets past
    // those checks and fails only when its pixels are decoded.
    std::vector<char> cut = picture(772, 690);
    cut.resize(cut.size() / 2);
    std::vector<char> giant = picture(64, 64);
    // A PNG stores its width big-endian in bytes 16 to 19, so a 1 in byte 17 adds 65,536 to the 64
    // already there.
    giant[17] = 0x01;  // the header says 65,600 pixels wide: refused before decoding
    struct Case {
        const char* what;
        std::vector<char> body;
        const char* reason;
    };
    // Each reason is a fragment looked for inside the full message, so it may leave out details
    // such as the giant's exact size. 2100 x 80 has one side in range, which shows that a single
    // bad side is enough.
    const Case cases[] = {
        {"empty", {}, "not a PNG picture (0 bytes)"},
        {"html", {'<', 'h', 't', 'm', 'l', '>'}, "not a PNG picture"},
        {"jpeg", picture(772, 690, false, tin::Image::Format::JPEG), "not a PNG picture"},
        {"cut short", cut, "does not decode"},
        {"no transparency", picture(772, 690, false), "no transparency"},
        {"too small", picture(32, 40), "size 32x40 is not within 64..2048"},
        {"too large", picture(2100, 80), "size 2100x80 is not within 64..2048"},
        {"giant header", giant, "is not within 64..2048"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> png;
        std::string reason;
        EXPECT_FALSE(ServerPicture::accept(c.body, &png, &reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PackPicturesTest : public tintest::PackFixture {};

TEST_F(PackPicturesTest, ItemsCountDecidesThePicturesAndOutOfRangeCountsAreRefused) {
    const std::string catalog =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
        "<dict><key>PackId</key><integer>1</integer><key>PackName</key><string>Two</string>"
        "<key>ItemsCount</key><integer>2</integer></dict>"
        "<dict><key>PackId</key><integer>2</integer><key>PackName</key><string>Sixty</string>"
        "<key>ItemsCount</key><integer>60</integer></dict>"
        "<dict><key>PackId</key><integer>3</integer><key>PackName</key><string>None</string>"
        "<key>ItemsCount</key><integer>0</integer></dict>"
        "<dict><key>PackId</key><integer>4</integer><key>PackName</key><string>Many</string>"
        "<key>ItemsCount</key><integer>61</integer></dict>"
        "<dict><key>PackId</key><integer>5</integer><key>PackName</key><string>Less</string>"
        "<key>ItemsCount</key><integer>-6</integer></dict>"
        "</array></dict></plist>";
    storeServerCatalog(catalog);
    tin::test::LogCapture log;
    PackManager* packs = PackManager::getInstance();
    ASSERT_EQ(packs->getPacks().size(), 10u);
    // Pack numbers start at 1 and the five local packs come first, so the catalog's entries are 6
    // to 10. A refused count gives 0 pictures but the pack keeps its place; 60 and 61 test the
    // upper limit from both sides.
    const int expected[] = {6, 6, 6, 6, 6, 2, 60, 0, 0, 0};
    for (int pack = 1; pack <= 10; ++pack)
        EXPECT_EQ(packs->getPictureCount(pack), expected[pack - 1]) << pack;
    EXPECT_EQ(packs->getPictureCount(11), 0);
    EXPECT_TRUE(log.contains("server pack \"Many\" refused: ItemsCount 61 is not within 1..60"))
        << log.joined();
    EXPECT_TRUE(log.contains("server pack \"None\" refused: ItemsCount 0"));
    // Pack 9 is "Many", already asked about in the loop above. Asking again must not log its
    // refusal a second time.
    packs->getPictureCount(9);
    size_t lines = 0;
    for (const auto& line : log.lines()) lines += line.message.find("\"Many\" refused") != std::string::npos;
    EXPECT_EQ(lines, 1u) << "one line per pack";
}

TEST_F(PackPicturesTest, AServerPackIsReadyOnceEveryOneOfItsPicturesIsStored) {
    storeServerCatalog(catalogDocument({{"A", "a.png"}}));
    PackManager* packs = PackManager::getInstance();
    EXPECT_TRUE(packs->isPackReady(3)) << "a local pack";
    EXPECT_FALSE(packs->isPackReady(6));
    for (int i = 1; i <= 6; ++i) {
        // Checked before each write, so the last pass sees five of the six pictures stored and the
        // pack must still not be ready.
        EXPECT_FALSE(packs->isPackReady(6)) << i;
        const std::vector<char> body = picture(772, 690);
        ASSERT_TRUE(tin::FileUtils::getInstance()->writeStringToFile(std::string(body.begin(), body.end()),
                                                                     packs->getPackPicturePath(6, i, true)));
    }
    EXPECT_TRUE(packs->isPackReady(6));
    EXPECT_FALSE(packs->isPackReady(7)) << "no such pack";
}

TEST(PackDownloadQueueTest, FilesOfAtMost64PacksAreFetchedInALaunch) {
    PackDownloadQueue queue;
    // Positions run 0, 3, 6 up to 189, so the limit has to count the different packs let in.
    // Comparing the position with 64 would turn away 66 here and let in the 1 tried next.
    for (size_t position = 0; position < 64; ++position) EXPECT_TRUE(queue.admitPack(position * 3));
    EXPECT_FALSE(queue.admitPack(1));
    EXPECT_FALSE(queue.admitPack(500));
    EXPECT_TRUE(queue.admitPack(63 * 3)) << "a pack let in once stays in";
    // Taking the count also clears it, hence the 0 on the second call. The repeated request for
    // 189 was granted and is not among the two.
    EXPECT_EQ(queue.takeRefusedPacks(), 2u);
    EXPECT_EQ(queue.takeRefusedPacks(), 0u);
}

// A file that keeps failing waits longer each time, across launches (the
// record is a file); a success forgets it; a damaged record forgets all.
TEST_F(PackPicturesTest, AFailingFileWaitsTheNextLaunchThenHoursThenDays) {
    const int64_t hour = 3600;
    const int64_t day = 24 * hour;
    // From the fourth failure on the wait is the number of failures less three, in days: 5 gives 2
    // and 9 gives 6. It stops growing at 7 days, reached at 10.
    const std::pair<int, int64_t> delays[] = {{1, 0},       {2, hour},    {3, 6 * hour}, {4, day},
                                              {5, 2 * day}, {9, 6 * day}, {10, 7 * day}, {50, 7 * day}};
    for (const auto& d : delays) EXPECT_EQ(DownloadBackoff::delayAfter(d.first), d.second) << d.first;

    const std::string root = packsRoot();
    tin::FileUtils::getInstance()->createDirectories(root);
    const int64_t t0 = 1700000000;
    {
        DownloadBackoff backoff;
        backoff.load(root);
        backoff.failed("picture_7_1", t0);
        EXPECT_FALSE(backoff.isWaiting("picture_7_1", t0)) << "the next launch tries again";
        // The second failure brings the one-hour wait, counted from this later time and not from
        // t0. The checks after the reload therefore expect it to end at exactly t0 + 10 + hour.
        backoff.failed("picture_7_1", t0 + 10);
        backoff.failed("picture_7_2", t0);
        backoff.failed("with space", t0);  // not a key a record can hold: ignored
    }
    DownloadBackoff next;  // a later launch
    next.load(root);
    EXPECT_EQ(next.failures("picture_7_1"), 2);
    EXPECT_TRUE(next.isWaiting("picture_7_1", t0 + 10 + hour - 1));
    EXPECT_FALSE(next.isWaiting("picture_7_1", t0 + 10 + hour));
    EXPECT_EQ(next.failures("with space"), 0);
    // The next object loads the record while this one still exists, so a success has to reach the
    // file at once. It clears its own key alone: picture_7_2 keeps its one failure.
    next.succeeded("picture_7_1");
    DownloadBackoff after;
    after.load(root);
    EXPECT_EQ(after.failures("picture_7_1"), 0);
    EXPECT_EQ(after.failures("picture_7_2"), 1);

    // One record has words where numbers belong, the other is 307,200 bytes without a line break.
    // The file held one failure for picture_7_2 before, so a 0 shows that nothing of it is carried
    // over.
    for (const std::string& damaged : {std::string("picture_7_2 x y\n"), std::string(300 << 10, 'z')}) {
        ASSERT_TRUE(
            tin::FileUtils::getInstance()->writeStringToFile(damaged, root + DownloadBackoff::kFileName));
        DownloadBackoff reread;
        reread.load(root);
        EXPECT_EQ(reread.failures("picture_7_2"), 0) << damaged.size();
    }
}

}  // namespace
