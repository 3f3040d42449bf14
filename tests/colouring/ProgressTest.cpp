// Leaving writes the picture's progress and thumbnail only when something
// was painted; the next opening shows the same colouring; a progress picture
// that cannot be read opens the picture blank.
#include <cstring>
#include <fstream>

#include "ColouringFixture.h"
#include "Scene/ChooseScene.h"
#include "Scene/PageCard.h"
#include "engine/scene/Layer.h"
#include "support/LogCapture.h"

using namespace colouring;

namespace {

class ProgressTest : public ColouringTest {
protected:
    static tin::Image* load(const std::string& path) {
        tin::Image* image = new tin::Image();
        EXPECT_TRUE(image->initWithFile(path)) << path;
        return image;
    }
    // Paints two strokes in two regions with two colours of the marker.
    void paintSomething(GameScene* scene) {
        drag(belly(scene), belly(scene) + tin::Vec2(30, 20), 8);
        drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
    }
};

}  // namespace

TEST_F(ProgressTest, LeavingWithoutPaintingWritesNoFileAndKeepsEarlierOnes) {
    GameScene* scene = open();
    tap(widgetCentre(scene, "back"));
    frames(1);
    EXPECT_NE(dynamic_cast<ChooseScene*>(tin::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_FALSE(exists(historyPicture()));
    EXPECT_FALSE(exists(historyLogo()));

    // An earlier colouring stays as it was.
    std::ofstream(historyPicture()) << "earlier";
    scene = open();
    tap(widgetCentre(scene, "back"));
    frames(1);
    std::ifstream in(historyPicture());
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "earlier");
    EXPECT_FALSE(exists(historyLogo()));
}

// Opening a picture reads its progress; only a save makes the pack's folder.
TEST_F(ProgressTest, OnlyASaveMakesThePacksWritableFolder) {
    const std::string folder = PackManager::getInstance()->packFolderPath(1, true);
    ASSERT_FALSE(tin::FileUtils::getInstance()->isDirectoryExist(folder));
    GameScene* scene = open();
    tap(widgetCentre(scene, "back"));
    frames(1);
    EXPECT_FALSE(tin::FileUtils::getInstance()->isDirectoryExist(folder));

    scene = open();
    paintSomething(scene);
    tap(widgetCentre(scene, "back"));
    frames(1);
    EXPECT_TRUE(exists(historyPicture()));
    EXPECT_TRUE(exists(historyLogo()));
}

TEST_F(ProgressTest, SaveWritesBothFilesAndReopeningShowsTheSameColouring) {
    GameScene* scene = open();
    paintSomething(scene);
    scene->save();
    ASSERT_TRUE(exists(historyPicture()));
    ASSERT_TRUE(exists(historyLogo()));

    tin::RefPtr<tin::Image> picture(load(historyPicture()));
    picture->release();
    EXPECT_TRUE(picture->hasAlpha());
    EXPECT_EQ(picture->getWidth(), 772);
    EXPECT_EQ(picture->getHeight(), 640);
    tin::RefPtr<tin::Image> logo(load(historyLogo()));
    logo->release();
    EXPECT_FALSE(logo->hasAlpha());
    // The thumbnail is as large as the page browser's card shows the
    // snapshot of the picture's area (772 x 562 on this window), and the card
    // shows it at its own size.
    const float scale = pagecard::scaleFor(tin::Size(772, 562));
    EXPECT_EQ(logo->getWidth(), static_cast<int>(772 * scale + 0.5f));
    EXPECT_EQ(logo->getHeight(), static_cast<int>(562 * scale + 0.5f));
    EXPECT_EQ(pagecard::scaleFor(tin::Size(logo->getWidth(), logo->getHeight())), 1.0f);
    int coloured = 0;  // the strokes, in the first pen's red
    for (int y = 0; y < logo->getHeight(); ++y)
        for (int x = 0; x < logo->getWidth(); ++x) {
            const tin::test::Pixel p = tin::test::pixelAt(logo.get(), x, y);
            if (p.r > 150 && p.g < 110 && p.b < 110) ++coloured;
        }
    EXPECT_GT(coloured, 50) << "the thumbnail shows no colouring";

    tin::Image* saved = scene->getScribble()->getCanvas()->newImage();
    const int count = Canvas(scene->getScribble()).paintedCount();
    ASSERT_GT(count, 2000);

    // Reopened: loading step 1 draws the progress into the empty canvas.
    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    frames(2);
    GameScene* again = open();
    tin::Image* restored = again->getScribble()->getCanvas()->newImage();
    ASSERT_EQ(restored->getDataLen(), saved->getDataLen());
    int differing = 0;
    for (int y = 0; y < saved->getHeight(); ++y)
        for (int x = 0; x < saved->getWidth(); ++x)
            if (!tin::test::near(tin::test::pixelAt(restored, x, y), tin::test::pixelAt(saved, x, y), 1))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Canvas(again->getScribble()).paintedCount(), count);
    saved->release();
    restored->release();
}

TEST_F(ProgressTest, TheThumbnailIsTheSameAtAnyZoomAndWhiteWhereNothingIsDrawn) {
    GameScene* scene = open();
    paintSomething(scene);
    const tin::Vec2 border = scene->getLeftBorder();
    const float dy = 768 - 690;
    // Where an unpainted region and a painted one fall in the thumbnail.
    auto inThumbnail = [&](const tin::Vec2& world, int height) {
        return std::make_pair(static_cast<int>(world.x - border.x),
                              height - 1 - static_cast<int>(world.y - dy));
    };
    const tin::Vec2 unpainted = outside(scene);
    const tin::Vec2 painted = belly(scene);
    scene->generateCurrentPaintingPicture();
    tin::Image* atOne = scene->getPaintingImage();
    ASSERT_NE(atOne, nullptr);
    atOne->retain();
    EXPECT_EQ(atOne->getWidth(), static_cast<int>(1136 - border.x));
    EXPECT_EQ(atOne->getHeight(), 640 - (768 - 690));

    pinch(belly(scene), 100, 300, 4);
    input()->touchesBegan({{0, belly(scene)}});
    input()->touchesBegan({{1, belly(scene) + tin::Vec2(60, 0)}});
    frames(1);
    input()->touchesMoved({{0, belly(scene) + tin::Vec2(-80, 40)}, {1, belly(scene) + tin::Vec2(-20, 40)}});
    frames(1);
    input()->touchesEnded({{0, belly(scene)}, {1, belly(scene)}});
    frames(1);
    tin::Layer* layer = scene->getColouringLayer();
    ASSERT_GT(layer->getScale(), 1.5f);
    const tin::Vec2 position = layer->getPosition();
    const tin::Vec2 anchor = layer->getAnchorPoint();

    scene->generateCurrentPaintingPicture();
    tin::Image* zoomed = scene->getPaintingImage();
    ASSERT_EQ(zoomed->getWidth(), atOne->getWidth());
    ASSERT_EQ(zoomed->getHeight(), atOne->getHeight());
    EXPECT_EQ(0, std::memcmp(zoomed->getData(), atOne->getData(), atOne->getDataLen()));
    // The child's view is left as it was.
    EXPECT_GT(layer->getScale(), 1.5f);
    EXPECT_EQ(layer->getPosition(), position);
    EXPECT_EQ(layer->getAnchorPoint(), anchor);

    // Outside the picture's paper and in unpainted regions: white.
    EXPECT_EQ(tin::test::pixelAt(atOne, 0, 0), kWhite);
    EXPECT_EQ(tin::test::pixelAt(atOne, atOne->getWidth() - 1, atOne->getHeight() - 1), kWhite);
    const auto white = inThumbnail(unpainted, atOne->getHeight());
    EXPECT_EQ(tin::test::pixelAt(atOne, white.first, white.second), kWhite);
    const auto colour = inThumbnail(painted, atOne->getHeight());
    EXPECT_FALSE(tin::test::pixelAt(atOne, colour.first, colour.second) == kWhite);
    atOne->release();
}

// The thumbnail is composed from the canvas read back for the progress file
// and a cover drawn once; it shows what a drawing of the picture's area at
// the card's size shows, zoomed in or not, before and after more painting.
TEST_F(ProgressTest, TheSavedThumbnailIsTheSnapshotAtTheCardsSize) {
    GameScene* scene = open();
    frames(1);  // the frame after loading draws the cover
    ASSERT_TRUE(scene->getThumbnail().isReady());
    const float scale = pagecard::scaleFor(tin::Size(772, 562));
    auto compareWithSnapshot = [&](const char* when) {
        SCOPED_TRACE(when);
        scene->save();
        tin::RefPtr<tin::Image> logo(load(historyLogo()));
        logo->release();
        tin::RefPtr<tin::Image> drawn(scene->drawSnapshot(scale));
        drawn->release();
        ASSERT_EQ(logo->getWidth(), drawn->getWidth());
        ASSERT_EQ(logo->getHeight(), drawn->getHeight());
        int apart = 0, far = 0;
        for (int y = 0; y < drawn->getHeight(); ++y)
            for (int x = 0; x < drawn->getWidth(); ++x) {
                const tin::test::Pixel a = tin::test::pixelAt(logo.get(), x, y);
                const tin::test::Pixel b = tin::test::pixelAt(drawn.get(), x, y);
                if (!tin::test::near(a, b, 2)) ++apart;
                if (!tin::test::near(a, b, 24)) ++far;
            }
        EXPECT_EQ(far, 0);
        EXPECT_LT(apart, drawn->getWidth() * drawn->getHeight() / 200);
    };
    paintSomething(scene);
    compareWithSnapshot("painted");
    pinch(belly(scene), 100, 300, 4);
    ASSERT_GT(scene->getColouringLayer()->getScale(), 1.5f);
    drag(outside(scene), outside(scene) + tin::Vec2(40, 0), 4);
    compareWithSnapshot("zoomed in, painted more");
}

TEST_F(ProgressTest, AProgressPictureThatCannotBeReadOpensThePictureBlank) {
    // A truncated PNG, as a crash in the middle of writing would once leave it.
    {
        GameScene* scene = open();
        paintSomething(scene);
        scene->save();
    }
    std::string bytes;
    {
        std::ifstream in(historyPicture(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 200u);
    for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string("not a picture")}) {
        std::ofstream(historyPicture(), std::ios::binary | std::ios::trunc) << damaged;
        tin::test::LogCapture log;
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(2);
        GameScene* scene = open();
        EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
        EXPECT_TRUE(log.contains("cannot be read: the picture opens blank")) << log.joined();
        // And it can still be coloured and saved over.
        drag(belly(scene), belly(scene) + tin::Vec2(20, 0), 4);
        scene->save();
        tin::RefPtr<tin::Image> image(tin::Image::create());
        EXPECT_TRUE(image->initWithFile(historyPicture()));
    }
}

// A card shows any image inside its box at a positive scale: the fixed
// margin off the fitting scale would turn a picture several thousand pixels
// tall into a scale below zero (no thumbnail at all).
TEST(PageCardScale, EveryImageFitsTheBoxAtAPositiveScale) {
    struct Case {
        tin::Size size;
        float expected;  // 0: only fits, positive
    } cases[] = {
        {tin::Size(300, 200), 1.0f},                  // fits: its own size
        {tin::Size(772, 562), 315.0f / 772 - 0.09f},  // a shipped page's snapshot
        {tin::Size(954, 2632), 0.0f},                 // a 3088 x 2760 server picture's area
        {tin::Size(20000, 100), 0.0f},
    };
    for (const Case& c : cases) {
        const float scale = pagecard::scaleFor(c.size);
        SCOPED_TRACE(std::to_string(c.size.width) + " x " + std::to_string(c.size.height));
        EXPECT_GT(scale, 0.0f);
        EXPECT_LE(c.size.width * scale, pagecard::kBoxWidth + 0.5f);
        EXPECT_LE(c.size.height * scale, pagecard::kBoxHeight + 0.5f);
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(scale, c.expected);
        }
    }
}
