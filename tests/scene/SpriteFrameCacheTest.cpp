// Atlas property lists: frames by name, their rectangles drawn, bad frames
// skipped with a reason.
#include <filesystem>
#include <fstream>

#include "GLSceneFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

using namespace tin;
namespace fs = std::filesystem;

namespace {

// Writes a small atlas picture and its property list to a temporary folder, loads them through the
// shared SpriteFrameCache and checks the frames by name, by log message and by drawn pixels. The
// list mixes usable entries with ones that must be refused, so a single load covers both. The
// picture has one colour per 8 x 8 quadrant, which lets a pixel read from the screen show which
// rectangle was drawn. The cache is emptied after each fixture test because it is shared.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>red.png</key>
    <dict><key>rect</key><string>{{0,0},{8,8}}</string><key>rotated</key><false/></dict>
    <key>blue.png</key>
    <dict><key>rect</key><string>{{8, 8}, {8, 8}}</string></dict>
    <key>trimmed.png</key>
    <dict><key>rect</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{2,-1}</string>
          <key>sourceSize</key><string>{16,12}</string></dict>
    <key>outside.png</key>
    <dict><key>rect</key><string>{{12,12},{8,8}}</string></dict>
    <key>turned.png</key>
    <dict><key>rect</key><string>{{0,8},{8,8}}</string><key>rotated</key><true/></dict>
    <key>garbled.png</key>
    <dict><key>rect</key><string>{{0,0},{8}}</string></dict>
  </dict>
  <key>metadata</key>
  <dict><key>image</key><string>atlas.png</string></dict>
</dict>
</plist>
)";

// Supplies the atlas files in dir and, through the base fixture, a running scene that can be drawn
// and read back.
class Atlas : public GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        dir = folder.path();
        // Red top-left, green top-right, yellow bottom-left, blue bottom-right.
        ASSERT_TRUE(test::writePicture((dir / "atlas.png").string(), 16, 16, [](int x, int y) {
            const bool top = y < 8, left = x < 8;
            // Green is set where exactly one of top and left holds: the top right, and the bottom
            // left, where red joins it to make yellow.
            return Color4B(left ? 255 : 0, top != left ? 255 : 0, !top && !left ? 255 : 0, 255);
        }));
        // The temporary stream closes at the end of this statement, so the list is complete on
        // disk before a test loads it.
        std::ofstream((dir / "atlas.plist").string()) << kAtlas;
    }
    void TearDown() override {
        // Clears the singleton's frames before the base fixture takes down the Director and the GL
        // context.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        GLSceneTest::TearDown();
    }
    // A folder of its own: the tests of this program run as parallel
    // processes, and one rewriting a shared atlas.plist would cut it short
    // under another one's reader.
    test::TempFolder folder{"tin-scene-atlas"};
    // Set in SetUp; the atlas files and the variants written by tests go here.
    fs::path dir;
};

TEST_F(Atlas, LoadsGoodFramesAndSkipsBadOnesWithAReason) {
    // Created before the load so that it catches the messages the load writes.
    test::LogCapture log;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Bad entries do not fail the load: it returns true and keeps red, blue and trimmed.
    ASSERT_TRUE(cache->addSpriteFramesWithFile((dir / "atlas.plist").string()));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    // The rectangle starts inside the image but reaches 12 + 8 = 20, past its edge at 16.
    EXPECT_TRUE(log.contains("frame 'outside.png': rect lies outside the 16x16 image"));
    EXPECT_TRUE(log.contains("frame 'turned.png': rotated frames are not supported"));
    EXPECT_TRUE(log.contains("frame 'garbled.png': rect '{{0,0},{8}}' is not {{x,y},{w,h}}"));
    ASSERT_NE(cache->getSpriteFrameByName("blue.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("blue.png")->getRect(), Rect(8, 8, 8, 8));
    EXPECT_EQ(cache->getSpriteFrameByName("outside.png"), nullptr);

    cache->removeSpriteFramesFromFile((dir / "atlas.plist").string());
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(Atlas, MissingImageOrListFails) {
    test::LogCapture log;
    // Writes a copy of the list that names an absent image. The 9 is the length of "atlas.png", so
    // the closing tags found along with it stay in place.
    std::ofstream((dir / "lost.plist").string())
        << std::string(kAtlas).replace(std::string(kAtlas).find("atlas.png</string></dict>"), 9, "gone.png");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir / "lost.plist").string()));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir / "none.plist").string()));
    // The entries of lost.plist are otherwise the same, so this shows that no frame is kept when
    // the image cannot be loaded.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.contains("image 'gone.png' cannot be loaded"));
}

TEST_F(Atlas, SpritesOfFramesDrawTheirRectangle) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile((dir / "atlas.plist").string()));
    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    Sprite* blue = Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_TRUE(red && blue);
    // 8 pixels at scale 8 cover 64, centred on the position: red spans 32 to 96 on both axes,
    // which puts (40, 40) and (90, 90) inside and (100, 100) outside.
    red->setScale(8);
    red->setPosition(64, 64);
    blue->setScale(8);
    blue->setPosition(192, 64);
    scene->addChild(red);
    scene->addChild(blue);
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The size comes from sourceSize, not from the 8 x 8 rectangle that holds the pixels.
    EXPECT_EQ(trimmed->getContentSize(), Size(16, 12));
    // Puts the bottom left corner of the untrimmed frame at the position, so the drawn part starts
    // at 100 + 4 * 6 = 124 and 150 + 4 * 1 = 154.
    trimmed->setAnchorPoint(Vec2::ZERO);
    trimmed->setScale(4);
    trimmed->setPosition(100, 150);
    scene->addChild(trimmed);

    RefPtr<Image> shot = frame();
    EXPECT_EQ(at(shot.get(), 40, 40), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 90, 90), px(255, 0, 0));
    EXPECT_EQ(at(shot.get(), 192, 64), px(0, 0, 255));
    EXPECT_EQ(at(shot.get(), 100, 100), px(0, 0, 0));
    // The trimmed green part sits at ((16-8)/2 + 2, (12-8)/2 - 1) = (6, 1)
    // in the 16 x 12 frame, so 4x: from (124, 154) to (156, 186).
    EXPECT_EQ(at(shot.get(), 126, 156), px(0, 255, 0));
    EXPECT_EQ(at(shot.get(), 154, 184), px(0, 255, 0));
    // Just left of the drawn part, and in the next check just below it: both points lie within the
    // untrimmed frame, whose margin must stay empty.
    EXPECT_EQ(at(shot.get(), 121, 156), px(0, 0, 0));
    EXPECT_EQ(at(shot.get(), 126, 152), px(0, 0, 0));
}

// Needs no fixture, as the parsers are static and work on text alone. Fractions, negative numbers
// and a space after the comma are accepted; flat braces, a non-numeric part or an extra number are
// refused.
TEST(AtlasText, RectAndPointStrings) {
    Rect r;
    Vec2 p;
    EXPECT_TRUE(SpriteFrameCache::parseRect("{{1.5,2},{30,40}}", &r));
    EXPECT_EQ(r, Rect(1.5f, 2, 30, 40));
    EXPECT_FALSE(SpriteFrameCache::parseRect("{1,2,3,4}", &r));
    EXPECT_FALSE(SpriteFrameCache::parseRect("{{1,2},{3,x}}", &r));
    EXPECT_TRUE(SpriteFrameCache::parsePoint("{-3, 4}", &p));
    EXPECT_EQ(p, Vec2(-3, 4));
    EXPECT_FALSE(SpriteFrameCache::parsePoint("{1,2,3}", &p));
    EXPECT_FALSE(SpriteFrameCache::parsePoint("", &p));
}

}  // namespace
