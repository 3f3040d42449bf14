// A runner may install another file source: every lookup and read of the
// engine then goes through it (the shipped files of a phone or a page need
// not be plain files), while writes stay on the real file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/ui/TextRasterizer.h"
#include "platform/PlatformTestSupport.h"
#include "support/MemoryFileSource.h"

namespace {

using tin::test::MemoryFileSource;
using tin::test::ScopedFileSource;

const char* const kRoot = "/memory-pack/";
const char* const kPlist =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>k</key><string>v</string>"
    "</dict></plist>\n";

bool wasRead(const MemoryFileSource& source, const std::string& path) {
    std::vector<std::string> reads = source.reads();
    return std::find(reads.begin(), reads.end(), path) != reads.end();
}

class FileSourceTest : public tintest::FileUtilsFixture {};

TEST_F(FileSourceTest, LookupsAndReadsGoThroughTheInstalledSource) {
    auto source = std::make_shared<MemoryFileSource>();
    source->add("/memory-pack/a.txt", "root a");
    source->add("/memory-pack/sub/a.txt", "sub a");
    source->add("/memory-pack/only-root.txt", "root only");
    source->add("/memory-pack/sub/b.plist", kPlist);
    tintest::writeRaw(dir + "on-disk.txt", "disk");
    ScopedFileSource installed(source, kRoot);
    files->setSearchPaths({"sub"});

    const struct {
        const char* name;
        const char* fullPath;  // "" when nothing matches
        bool file, folder;
        const char* contents;
    } cases[] = {
        {"a.txt", "/memory-pack/sub/a.txt", true, false, "sub a"},  // the search path before the root
        {"only-root.txt", "/memory-pack/only-root.txt", true, false, "root only"},
        {"sub", "/memory-pack/sub", false, true, ""},
        {"missing.txt", "", false, false, ""},
        {"on-disk.txt", "", false, false, ""},  // the folder back end is not asked
    };
    tintest::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files->fullPathForFilename(c.name), c.fullPath);
        EXPECT_EQ(files->isFileExist(c.name), c.file);
        EXPECT_EQ(files->isDirectoryExist(c.name), c.folder);
        std::string contents = "junk";
        EXPECT_EQ(files->readFile(c.name, &contents), c.file);
        EXPECT_EQ(contents, c.contents);
    }
    EXPECT_EQ(files->getValueMapFromFile("b.plist")["k"].asString(), "v");
    EXPECT_TRUE(wasRead(*source, "/memory-pack/sub/b.plist"));

    // Writes go to the real folder whatever the source.
    const std::string written = dir + "written.txt";
    EXPECT_TRUE(files->writeStringToFile("kept", written));
    EXPECT_EQ(tintest::readRaw(written), "kept");
    EXPECT_FALSE(files->isFileExist(written));

    // Without a source of its own FileUtils reads the file system again.
    files->setFileSource(nullptr);
    files->setResourceRoot(dir);
    EXPECT_EQ(files->getStringFromFile("on-disk.txt"), "disk");
    EXPECT_EQ(files->getStringFromFile(written), "kept");
}

TEST_F(FileSourceTest, ImagesAndFontsAreReadThroughTheSource) {
    // Encoded on disk by the real encoder, then served from memory only.
    tin::RefPtr<tin::Image> made(tin::Image::create());
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    ASSERT_TRUE(made->initWithRawData(rgba, 2, 2));
    ASSERT_TRUE(made->saveToFile(dir + "made.png"));
    auto source = std::make_shared<MemoryFileSource>();
    source->add("/memory-pack/pictures/made.png", tintest::readRaw(dir + "made.png"));
    const std::string systemFont = tin::ui::resolveFontFile("");
    ASSERT_FALSE(systemFont.empty()) << "no font to read";
    source->add("/memory-pack/fonts/face.ttf", tintest::readRaw(systemFont));
    ScopedFileSource installed(source, kRoot);

    tin::RefPtr<tin::Image> image(tin::Image::create());
    ASSERT_TRUE(image->initWithFile("pictures/made.png"));
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 2);
    ASSERT_EQ(image->getDataLen(), made->getDataLen());
    EXPECT_TRUE(std::equal(image->getData(), image->getData() + image->getDataLen(), made->getData()));
    EXPECT_TRUE(wasRead(*source, "/memory-pack/pictures/made.png"));

    const std::string font = tin::ui::resolveFontFile("fonts/face.ttf");
    EXPECT_EQ(font, "/memory-pack/fonts/face.ttf");
    tin::ui::TextBitmap bitmap;
    ASSERT_TRUE(tin::ui::rasterizeText(font, 24, "Ab", tin::ui::TextAlign::Left, &bitmap));
    EXPECT_GT(bitmap.width, 10);
    EXPECT_GT(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 200);
    EXPECT_TRUE(wasRead(*source, "/memory-pack/fonts/face.ttf"));
}

}  // namespace
