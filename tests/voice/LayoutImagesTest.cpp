// The pictures found in a layout file's widget tree.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Model/LayoutImages.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using Paths = std::vector<std::string>;

// Turns one JSON text into the list of pictures found in it, with the parsed root itself taken as
// the top widget. It returns a value, so a parse failure can only be an EXPECT, not an ASSERT: the
// text is printed and the list stays empty.
Paths imagesOf(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    Paths paths;
    if (!document.HasParseError()) collectLayoutImages(document, paths);
    return paths;
}

// Only the "widgetTree" member is handed over, not the whole file. The list is compared as a
// vector, so a wrong order or a picture found twice fails as well as a missing one.
TEST(LayoutImagesTest, FixtureLayoutYieldsItsPicturesParentFirst) {
    std::string text;
    ASSERT_TRUE(tin::FileUtils::getInstance()->readFile(TIN_TEST_DATA_DIR "/voice/layout.json", &text));
    rapidjson::Document document;
    document.Parse(text.c_str());
    ASSERT_FALSE(document.HasParseError());
    Paths paths;
    collectLayoutImages(document["widgetTree"], paths);
    // The root panel has no background, "back" no pressed or disabled
    // picture, and a Text shows no picture even with an image key.
    EXPECT_EQ(paths, (Paths{"voice/back.png", "voice/box.png", "voice/star.png", "voice/ok.png",
                            "voice/ok_on.png", "voice/ok_off.png", "voice/dots.v2.png"}));
}

// A malformed part costs only itself. In the first case "normalData" is a plain string and gives
// nothing, yet "pressedData" beside it still gives "b.png".
TEST(LayoutImagesTest, OddlyShapedPartsAreSkipped) {
    struct Case {
        const char* what;
        std::string json;
        Paths paths;
    };
    const Case cases[] = {
        {"picture that is not an object",
         R"({"classname": "Button", "options": {"normalData": "a.png", "pressedData": {"path": "b.png"}}})",
         {"b.png"}},
        {"path that is not a string",
         R"({"classname": "ImageView", "options": {"fileNameData": {"path": 12}}})",
         {}},
        {"empty path", R"({"classname": "ImageView", "options": {"fileNameData": {"path": ""}}})", {}},
        {"options that are not an object", R"({"classname": "ImageView", "options": [1, 2]})", {}},
        {"no classname", R"({"options": {"fileNameData": {"path": "a.png"}}})", {}},
        {"classname that is not a string",
         R"({"classname": 3, "options": {"backGroundImageData": {"path": "a.png"}}})",
         {}},
        {"children that are not an array",
         R"({"classname": "Panel", "options": {"backGroundImageData": {"path": "a.png"}},
             "children": {"classname": "ImageView"}})",
         {"a.png"}},
        {"a child that is not an object",
         R"({"classname": "Panel", "children": [7, {"classname": "ImageView",
             "options": {"fileNameData": {"path": "c.png"}}}]})",
         {"c.png"}},
        {"a layout class name is compared exactly",
         R"({"classname": "imageview", "options": {"fileNameData": {"path": "a.png"}}})",
         {}},
        {"a tree that is not an object", R"("Panel")", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagesOf(c.json), c.paths) << c.what;
    }
}

TEST(LayoutImagesTest, SearchStopsBelowTheDepthLimitAndSaysSo) {
    // 70 image views, each the only child of the one before.
    std::string json;
    // With the limit at 64 this makes 70 levels, so the last six lie too deep.
    const int levels = kLayoutImagesMaxDepth + 6;
    for (int i = 0; i < levels; ++i) {
        json += R"({"classname": "ImageView", "options": {"fileNameData": {"path": ")" + std::to_string(i) +
                R"(.png"}}, "children": [)";
    }
    // Each pass closes one children array and the widget around it, matching one pass of the loop
    // above.
    for (int i = 0; i < levels; ++i) json += "]}";
    // The capture has to exist before the search runs, or the warning would be missed.
    tin::test::LogCapture log;
    Paths paths = imagesOf(json);
    // Fatal on purpose, because front() and back() below need a list that is not empty. Levels 0
    // to 63 are kept, so the last picture is "63.png".
    ASSERT_EQ(paths.size(), static_cast<size_t>(kLayoutImagesMaxDepth));
    EXPECT_EQ(paths.front(), "0.png");
    EXPECT_EQ(paths.back(), std::to_string(kLayoutImagesMaxDepth - 1) + ".png");
    EXPECT_TRUE(log.contains("deeper than 64", tin::LogLevel::Warn)) << log.joined();
}

}  // namespace
