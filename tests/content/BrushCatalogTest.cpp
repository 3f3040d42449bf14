// The brush catalog's files and texts, without a canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Model/TNBrushManager.h"
#include "content/BrushFixture.h"
#include "support/LogCapture.h"

namespace {

using tin::Color4F;
using tintest::BrushResources;
using Words = std::vector<std::string>;

// Scales 0-255 channels to the 0-1 range with alpha 1. Nothing is clamped or wrapped here, so the
// expected values passed in must already lie in 0-255.
Color4F bytes(int r, int g, int b) {
    return Color4F(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

// A pen's kind is told once, from its catalog name, when the catalog is read.
TEST(BrushCatalogTest, EachPenKnowsItsKindFromItsName) {
    // Must stand before the manager: it points the file lookup at the test's resource tree, where
    // the catalog files lie. Locals die in reverse order, so the old paths return only after the
    // manager is gone.
    BrushResources resources;
    BrushManager brushes;
    using Kind = BrushManager::Kind;
    const std::vector<std::pair<std::string, Kind>> expected = {
        {"pencil", Kind::Regular},        {"paintbrush", Kind::Regular}, {"rollerbrush", Kind::RollerBrush},
        {"gold_pen_body", Kind::GoldPen}, {"seal", Kind::Seal},          {"rainbowpen", Kind::RainbowPen},
        {"eraser", Kind::Eraser},         {"chalk", Kind::Regular}};
    // Stops the test on a wrong count, since the loop below indexes the expected list by brush
    // number.
    ASSERT_EQ(brushes.getBrushCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < brushes.getBrushCount(); ++i) {
        const BrushManager::BrushStroke brush = brushes.getBrush(i);
        EXPECT_EQ(brush.name, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(brush.kind, expected[static_cast<size_t>(i)].second) << brush.name;
    }
    // No pen of this catalog has that name, so the mapping is asked directly.
    EXPECT_EQ(BrushManager::kindOfName("fillbucket"), Kind::FillBucket);
    EXPECT_EQ(BrushManager::kindOfName("Eraser"), Kind::Regular);  // names are exact
}

TEST(BrushCatalogTest, BrushRecordsFollowTheFileWithItsDefaults) {
    BrushResources resources;
    // Set up before the manager so that it also catches what is logged while the catalog is read.
    tin::test::LogCapture log;
    BrushManager brushes;
    ASSERT_EQ(brushes.getBrushCount(), 8);  // the string entry is skipped
    EXPECT_TRUE(log.contains("entry 8 is not a dictionary"));

    const BrushManager::BrushStroke pencil = brushes.getBrush(0);
    EXPECT_EQ(pencil.name, "pencil");
    EXPECT_EQ(pencil.size, tin::Size(76, 104));
    EXPECT_EQ(pencil.offset, tin::Vec2(38, 8));
    EXPECT_EQ(pencil.brushIndex, "1");
    EXPECT_EQ(pencil.density, 4.0f);
    // 50 percent of 255 is 127.5; the fraction is kept, not rounded to a byte.
    EXPECT_EQ(pencil.opacity, 127.5f);  // "Opacity" 50
    EXPECT_TRUE(pencil.solid);
    EXPECT_TRUE(pencil.color);
    EXPECT_FALSE(pencil.select);
    EXPECT_EQ(pencil.originalColor, bytes(40, 40, 40));
    EXPECT_EQ(pencil.changes, (Words{"body", "cap", "tip"}));
    EXPECT_EQ(pencil.chooseIndex, 0);

    const BrushManager::BrushStroke paintbrush = brushes.getBrush(1);
    EXPECT_EQ(paintbrush.size, tin::Size(80, 96.5f));
    EXPECT_EQ(paintbrush.offset, tin::Vec2(-2, 8));
    EXPECT_FALSE(paintbrush.solid);
    EXPECT_EQ(paintbrush.stepMax, 4.5f);
    EXPECT_EQ(paintbrush.stepMin, 0.0f);  // "StepMax" without "StepMin"
    EXPECT_EQ(paintbrush.opacity, 255.0f);
    EXPECT_EQ(paintbrush.changes, (Words{"body", "cap", "cap"}));

    EXPECT_TRUE(brushes.getBrush(2).select);
    EXPECT_EQ(brushes.getBrush(2).changes, (Words{"roll", "roll", "roll"}));
    EXPECT_FALSE(brushes.getBrush(4).color);

    const BrushManager::BrushStroke chalk = brushes.getBrush(7);  // no "Density", no "Size", no "Color"
    EXPECT_EQ(chalk.opacity, 255.0f);
    EXPECT_EQ(chalk.size, tin::Size(0, 0));
    EXPECT_EQ(chalk.offset, tin::Vec2(0, 0));
    EXPECT_EQ(chalk.stepMin, 1.5f);
    EXPECT_EQ(chalk.stepMax, 6.0f);
    // An empty list, unlike the three empty words that getChangesFromString makes of an empty
    // text. Code that indexes the changes has to check the size first.
    EXPECT_TRUE(chalk.changes.empty());
    EXPECT_EQ(chalk.originalColor, bytes(10, 20, 30));

    // The original colour only for colour brushes; white otherwise or outside the catalog.
    EXPECT_EQ(brushes.getOrigianlColor(1), bytes(40, 170, 70));
    // The chalk's record holds 10 20 30, as checked above, but it is not a colour brush, so the
    // getter answers white.
    EXPECT_EQ(brushes.getOrigianlColor(7), Color4F(1, 1, 1, 1));
    EXPECT_EQ(brushes.getOrigianlColor(8), Color4F(1, 1, 1, 1));
    EXPECT_EQ(brushes.getOrigianlColor(-1), Color4F(1, 1, 1, 1));
    EXPECT_EQ(brushes.getBrush(8).name, "");  // a caller error: logged, no crash
    EXPECT_TRUE(log.contains("no brush 8"));
}

TEST(BrushCatalogTest, ColoursGoldPenColoursAndPatternChoices) {
    BrushResources resources;
    BrushManager brushes;
    ASSERT_EQ(brushes.getColors().size(), 24u);  // the integer entry is skipped
    // The first 23 colours follow a formula that wraps at 256, which gives each index its own
    // check: for i = 7 the channels are 279, 502 and 851, wrapped to 23, 246 and 83.
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(brushes.getColors()[i],
                  bytes((i * 37 + 20) % 256, (i * 71 + 5) % 256, (i * 113 + 60) % 256))
            << i;
    EXPECT_EQ(brushes.getColors()[23], bytes(255, 0, 0));  // "300 -5 x" kept to bytes
    // Positions in the colour list: the gold pen's k-th colour is the palette entry at gold[k], so
    // its third one is palette colour 6.
    const int gold[] = {0, 2, 6, 7, 10, 12, 14, 16, 18, 19, 20, 21};
    ASSERT_EQ(brushes.getGoldPenColors().size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(brushes.getGoldPenColors()[k], brushes.getColors()[gold[k]]) << k;
    ASSERT_EQ(brushes.getPatternSelects().size(), 12u);
    EXPECT_EQ(brushes.getPatternSelects().front(), "game/pattern_select/pattern_sel1.png");
    EXPECT_EQ(brushes.getPatternSelects().back(), "game/pattern_select/pattern_sel12.png");
}

TEST(BrushCatalogTest, WithoutEitherFileTheCatalogStaysEmpty) {
    // The file lookup is shared by the whole test program, so its root and paths are kept here and
    // put back at the end; otherwise later tests would look in a removed directory.
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    // Only the colours are there.
    char tmpl[] = "/tmp/tin-half-catalog-XXXXXX";
    // mkdtemp writes the final name over the X's, which is why the template is a writable array.
    // The slash is added because file names are appended directly.
    const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
    files->writeStringToFile(tintest::readBytes(tintest::kContentData + "brushes/config/colors.plist"),
                             dir + "colors.plist");
    files->setResourceRoot(dir);
    files->setSearchPaths({});
    {
        // The inner scope ends the manager's life while its directory still exists and the changed
        // paths are still set.
        BrushManager brushes;
        EXPECT_EQ(brushes.getBrushCount(), 0);
        // The colours file can be read, yet its colours are not kept: with the brush file missing,
        // the whole catalog stays empty.
        EXPECT_TRUE(brushes.getColors().empty());
        EXPECT_TRUE(brushes.getGoldPenColors().empty());
        EXPECT_TRUE(brushes.getPatternSelects().empty());
        brushes.useBrush(0);  // a caller error: logged, nothing happens
        EXPECT_EQ(brushes.getStamp(false), nullptr);
    }
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedPaths);
    files->removeDirectory(dir);
}

TEST(BrushCatalogTest, ColourTexts) {
    // Each channel takes the leading number of its word, so "12abc" reads as 12, and a word
    // without one reads as 0. Missing channels repeat the last one given: "10 20" becomes 10, 20,
    // 20. Values are then held to 0-255, so 999 becomes 255 and -3 becomes 0.
    const std::pair<const char*, Color4F> cases[] = {
        {"230 0 18", bytes(230, 0, 18)}, {"5 6 7", bytes(5, 6, 7)},
        {"12abc 4 9x", bytes(12, 4, 9)}, {"10 20", bytes(10, 20, 20)},
        {"7", bytes(7, 7, 7)},           {"", bytes(0, 0, 0)},
        {"a b c", bytes(0, 0, 0)},       {"999 -3 255", bytes(255, 0, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(BrushManager::getColorFromString(c.first), c.second) << c.first;
}

TEST(BrushCatalogTest, ChangesTexts) {
    // The result has three words in every case. The text is split at its first two spaces, and
    // whatever follows stays together as the third word, so "a b c d" ends in "c d". Missing words
    // repeat the last one given.
    const std::pair<const char*, Words> cases[] = {
        {"body cap tip", {"body", "cap", "tip"}},
        {"body cap", {"body", "cap", "cap"}},
        {"body", {"body", "body", "body"}},
        {"a b c d", {"a", "b", "c d"}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(BrushManager::getChangesFromString(c.first), c.second) << c.first;
}

}  // namespace
