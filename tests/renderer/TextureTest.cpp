// Textures as they show on screen: filtering, sub-image updates, alpha
// premultiplication, and the cache (synchronous and asynchronous loads).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "DrawHelpers.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

using namespace tin;
using tin::test::near;
using tin::test::Pixel;
using tin::test::pixelAt;
using tin::test::queueQuad;

namespace {

class TextureTest : public tin::test::GLTest {};

RefPtr<Image> imageOf(int width, int height, const std::vector<unsigned char>& rgba) {
    RefPtr<Image> image(Image::create());
    EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height));
    return image;
}

// Draws `texture` over the whole of a fresh `width` x `height` target and reads it back.
RefPtr<Image> drawnAt(Texture2D* texture, int width, int height, BlendFunc blend = BlendFunc::DISABLE) {
    RefPtr<RenderTexture> target(RenderTexture::create(width, height));
    target->beginWithClear(0, 0, 0, 0);
    queueQuad({Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), Color4B::WHITE, texture,
               nullptr, nullptr, blend});
    target->end();
    return tin::test::readBack(target.get());
}

std::string writeTestPng(const std::string& name, int width, int height, Pixel colour) {
    const std::string path = tin::test::programFolder().file(name);
    EXPECT_TRUE(tin::test::writePicture(
        path, width, height, [colour](int, int) { return Color4B(colour.r, colour.g, colour.b, colour.a); }));
    return path;
}

}  // namespace

TEST_F(TextureTest, ImageShowsUprightInATarget) {
    // 1x2: red on top, blue below.
    RefPtr<Image> image = imageOf(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    RefPtr<Image> shown = drawnAt(texture.get(), 2, 4);
    EXPECT_EQ(pixelAt(shown.get(), 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shown.get(), 1, 3), (Pixel{0, 0, 255, 255}));
}

TEST_F(TextureTest, NearestKeepsTexelsLinearBlendsThem) {
    // Two texels, black and white, stretched over 8 pixels.
    RefPtr<Image> image = imageOf(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    EXPECT_EQ(texture->getMinFilter(), Texture2D::Filter::Linear);  // the default

    texture->setFilter(Texture2D::Filter::Nearest);
    RefPtr<Image> nearest = drawnAt(texture.get(), 8, 1);
    for (int x = 0; x < 8; ++x) {
        unsigned char expected = x < 4 ? 0 : 255;
        EXPECT_EQ(pixelAt(nearest.get(), x, 0), (Pixel{expected, expected, expected, 255})) << x;
    }
    texture->setFilter(Texture2D::Filter::Linear);
    RefPtr<Image> linear = drawnAt(texture.get(), 8, 1);
    int previous = -1, between = 0;
    for (int x = 0; x < 8; ++x) {
        int v = pixelAt(linear.get(), x, 0).r;
        EXPECT_GE(v, previous) << "linear ramp is not monotonic at " << x;
        previous = v;
        between += v > 10 && v < 245;
    }
    EXPECT_GE(between, 2) << "linear filtering produced no intermediate values";
}

TEST_F(TextureTest, RepeatWrapTilesAPowerOfTwoTexture) {
    RefPtr<Image> image = imageOf(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    texture->setAliasTexParameters();
    texture->setWrap(Texture2D::Wrap::Repeat);
    EXPECT_EQ(texture->getWrapS(), Texture2D::Wrap::Repeat);
    RefPtr<RenderTexture> target(RenderTexture::create(4, 1));
    target->beginWithClear(0, 0, 0, 0);
    queueQuad({Rect(0, 0, 4, 1), Color4B::WHITE, texture.get(), nullptr, nullptr, BlendFunc::DISABLE,
               Rect(0, 0, 2, 1)});
    target->end();
    Image* shown = target->newImage();
    EXPECT_EQ(pixelAt(shown, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shown, 1, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(shown, 2, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shown, 3, 0), (Pixel{0, 255, 0, 255}));
    shown->release();
}

TEST_F(TextureTest, SubImageUpdateShowsInTheNextDraw) {
    std::vector<unsigned char> white(4 * 4 * 4, 255);
    RefPtr<Texture2D> texture(Texture2D::create());
    ASSERT_TRUE(texture->initWithData(white.data(), 4, 4));
    texture->setAliasTexParameters();
    RefPtr<Image> before = drawnAt(texture.get(), 4, 4);
    EXPECT_EQ(pixelAt(before.get(), 1, 1), (Pixel{255, 255, 255, 255}));

    const unsigned char red[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    ASSERT_TRUE(texture->updateSubImage(1, 0, 2, 2, red));  // rows 0-1 from the top, columns 1-2
    RefPtr<Image> after = drawnAt(texture.get(), 4, 4);
    EXPECT_EQ(pixelAt(after.get(), 0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(after.get(), 1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(after.get(), 2, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(after.get(), 2, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(after.get(), 3, 1), (Pixel{255, 255, 255, 255}));

    tin::test::LogCapture log;
    EXPECT_FALSE(texture->updateSubImage(3, 3, 2, 1, red));  // past the right edge
    EXPECT_TRUE(log.contains("outside", LogLevel::Error));
}

TEST_F(TextureTest, ImagesArePremultipliedUnlessAskedNotTo) {
    // Half-transparent white: premultiplied it is (128,128,128,128).
    RefPtr<Image> image = imageOf(1, 1, {255, 255, 255, 128});
    RefPtr<Texture2D> premultiplied(Texture2D::createWithImage(image.get()));
    RefPtr<Texture2D> straight(Texture2D::createWithImage(image.get(), Texture2D::Alpha::Straight));
    EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    // Drawn over opaque black with the blend function each kind needs, both
    // give the same grey (the read-back is straight alpha: compare it
    // composited over black).
    for (auto [texture, blend] : {std::pair{premultiplied.get(), BlendFunc::ALPHA_PREMULTIPLIED},
                                  std::pair{straight.get(), BlendFunc::ALPHA_NON_PREMULTIPLIED}}) {
        RefPtr<RenderTexture> target(RenderTexture::create(2, 2));
        target->beginWithClear(0, 0, 0, 1);
        queueQuad({Rect(0, 0, 2, 2), Color4B::WHITE, texture, nullptr, nullptr, blend});
        target->end();
        Image* shown = target->newImage();
        Pixel p = pixelAt(shown, 0, 0);
        EXPECT_NEAR(p.r * p.a / 255, 128, 2) << p;
        EXPECT_EQ(p.r, p.g);
        shown->release();
    }
}

TEST_F(TextureTest, CacheLoadsOncePerPathAndForgetsOnRequest) {
    TextureCache* cache = TextureCache::getInstance();
    std::string path = writeTestPng("cached.png", 3, 2, Pixel{10, 20, 30, 255});
    Texture2D* first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getContentSize(), Size(3, 2));
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->getTextureForKey(path), first);

    // A relative name goes through the search paths to the same entry.
    std::string folder = path.substr(0, path.find_last_of('/'));
    FileUtils::getInstance()->addSearchPath(folder, true);
    EXPECT_EQ(TextureCache::fullPathFor("cached.png"), path);
    EXPECT_EQ(cache->addImage("cached.png"), first);

    RefPtr<Texture2D> held(first);
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    Texture2D* reloaded = cache->addImage(path);
    EXPECT_NE(reloaded, nullptr);

    // Unused means: held by nobody but the cache.
    std::string other = writeTestPng("other.png", 1, 1, Pixel{1, 2, 3, 255});
    cache->addImage(other);
    AutoreleasePool::getInstance()->clear();
    RefPtr<Texture2D> keep(cache->getTextureForKey(path));
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey(path), nullptr);
    EXPECT_EQ(cache->getTextureForKey(other), nullptr);
    cache->purge();
    EXPECT_EQ(cache->getTextureCount(), 0u);

    tin::test::LogCapture log;
    EXPECT_EQ(cache->addImage(folder + "/missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("not-anywhere.png"), nullptr);
    EXPECT_TRUE(log.contains("missing.png", LogLevel::Error)) << log.joined();
}

TEST_F(TextureTest, AsyncLoadCompletesOnTheMainLoopAndNotBefore) {
    TextureCache* cache = TextureCache::getInstance();
    cache->purge();
    std::string path = writeTestPng("async.png", 5, 7, Pixel{200, 100, 50, 255});
    std::string broken = writeTestPng("broken.png", 2, 2, Pixel{0, 0, 0, 255});
    truncate(broken.c_str(), 40);

    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> delivered;
    int brokenCalls = 0;
    Texture2D* brokenResult = reinterpret_cast<Texture2D*>(1);
    bool wrongThread = false;
    auto record = [&](Texture2D* texture) {
        wrongThread |= std::this_thread::get_id() != mainThread;
        delivered.push_back(texture);
    };
    tin::test::LogCapture log;
    cache->addImageAsync(path, record);
    cache->addImageAsync(path, record);  // the same file: decoded once, both told
    cache->addImageAsync(broken, [&](Texture2D* texture) {
        ++brokenCalls;
        brokenResult = texture;
    });
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cache->getPendingAsyncCount(), 2u);

    // Give the loader ample time: without a drain nothing may be delivered.
    for (int i = 0; i < 200 && MainQueue::getInstance()->pending() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((delivered.size() < 2 || brokenCalls == 0) && std::chrono::steady_clock::now() < deadline) {
        MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_FALSE(wrongThread);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_EQ(delivered[0]->getPixelsWide(), 5);
    EXPECT_EQ(delivered[0]->getPixelsHigh(), 7);
    EXPECT_EQ(cache->getTextureForKey(path), delivered[0]);
    EXPECT_EQ(brokenCalls, 1);
    EXPECT_EQ(brokenResult, nullptr);
    EXPECT_TRUE(log.contains("broken.png", LogLevel::Error)) << log.joined();
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);

    // The uploaded texture really holds the picture.
    delivered[0]->setAliasTexParameters();
    RefPtr<Image> shown = drawnAt(delivered[0], 5, 7);
    EXPECT_EQ(pixelAt(shown.get(), 2, 3), (Pixel{200, 100, 50, 255}));

    // Already cached: still delivered through the main loop, not at once.
    Texture2D* again = nullptr;
    cache->addImageAsync(path, [&](Texture2D* texture) { again = texture; });
    EXPECT_EQ(again, nullptr);
    MainQueue::getInstance()->drain();
    EXPECT_EQ(again, delivered[0]);
}

namespace {

// The file system, counting the reads of one file (from any thread).
class CountingSource : public FolderFileSource {
public:
    explicit CountingSource(std::string counted) : m_counted(std::move(counted)) {}
    bool read(const std::string& path, std::string* contents, std::string* reason) const override {
        if (path == m_counted) ++m_reads;
        return FolderFileSource::read(path, contents, reason);
    }
    int reads() const { return m_reads; }

private:
    std::string m_counted;
    mutable std::atomic<int> m_reads{0};
};

}  // namespace

// A picture wanted now while the loader has it (decoding it, or with work
// before it) is read and decoded once: the load takes the loader's over,
// and the background request's callback gets the same texture.
TEST_F(TextureTest, ALoadOfAPictureTheLoaderHasTakesItOver) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string big = writeTestPng("big.png", 1500, 1500, Pixel{9, 9, 9, 255});
    const std::string wanted = writeTestPng("wanted.png", 6, 4, Pixel{40, 80, 120, 255});
    const std::shared_ptr<const FileSource> before = FileUtils::getInstance()->getFileSource();
    for (bool behindBig : {false, true}) {
        SCOPED_TRACE(behindBig ? "queued behind a big picture" : "alone");
        cache->purge();
        auto counting = std::make_shared<CountingSource>(wanted);
        FileUtils::getInstance()->setFileSource(counting);
        if (behindBig) cache->addImageAsync(big, nullptr);
        Texture2D* told = nullptr;
        int calls = 0;
        cache->addImageAsync(wanted, [&](Texture2D* texture) {
            told = texture;
            ++calls;
        });
        Texture2D* now = cache->addImage(wanted);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->getPixelsWide(), 6);
        EXPECT_EQ(calls, 0);  // callbacks only ever run on the main loop
        ASSERT_TRUE(MainQueue::getInstance()->waitForWork(20));
        MainQueue::getInstance()->drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(told, now);
        EXPECT_EQ(cache->getTextureForKey(wanted), now);
        EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
        EXPECT_EQ(counting->reads(), 1);
        FileUtils::getInstance()->setFileSource(before);
    }
}

// The decoded picture waits in the main queue; this test program ends before
// any drain, so the picture goes with the queue (LeakSanitizer checks that
// in the ASan build) and no callback runs.
TEST_F(TextureTest, ADecodedPictureLeftInTheQueueAtExitIsFreed) {
    TextureCache* cache = TextureCache::getInstance();
    cache->purge();
    const std::string path = writeTestPng("left.png", 64, 64, Pixel{9, 9, 9, 255});
    bool called = false;
    cache->addImageAsync(path, [&](Texture2D*) { called = true; });
    for (int i = 0; i < 4000 && MainQueue::getInstance()->pending() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(MainQueue::getInstance()->pending(), 0u) << "the loader never finished";
    cache->unbindAllImageAsync();
    EXPECT_FALSE(called);
}

TEST_F(TextureTest, UnboundCallbacksAreNotCalled) {
    TextureCache* cache = TextureCache::getInstance();
    cache->purge();
    std::string path = writeTestPng("unbound.png", 2, 2, Pixel{1, 1, 1, 255});
    bool called = false;
    cache->addImageAsync(path, [&](Texture2D*) { called = true; });
    cache->unbindImageAsync(path);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!cache->getTextureForKey(path) && std::chrono::steady_clock::now() < deadline) {
        MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(cache->getTextureForKey(path), nullptr);  // still loaded and cached
    EXPECT_FALSE(called);
}

// The texture loader premultiplies a file's texels on its own thread; a
// picture from a file then knows the same of its alpha, and shows the same
// texels, as one made of the decoded image on the main thread, whether it
// was loaded now, in the background, or taken over from the loader.
TEST_F(TextureTest, APictureFromAFileKnowsItsAlphaWhicheverWayItLoads) {
    TextureCache* cache = TextureCache::getInstance();
    // A half-transparent orange square in a transparent frame, and an opaque picture.
    auto framed = [](int x, int y) {
        const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
        return inside ? Color4B(250, 120, 10, 128) : Color4B(90, 90, 90, 0);
    };
    struct Case {
        const char* what;
        bool opaque;
    };
    for (const Case& c : {Case{"framed", false}, Case{"opaque", true}}) {
        SCOPED_TRACE(c.what);
        auto colour = [&](int x, int y) { return c.opaque ? Color4B(30, 60, 90, 255) : framed(x, y); };
        RefPtr<Image> decoded(Image::create());
        const std::string first = tin::test::programFolder().file(std::string(c.what) + "-now.png");
        const std::string second = tin::test::programFolder().file(std::string(c.what) + "-later.png");
        for (const std::string& path : {first, second})
            ASSERT_TRUE(tin::test::writePicture(path, 10, 8, colour));
        ASSERT_TRUE(decoded->initWithFile(first));
        RefPtr<Texture2D> reference(Texture2D::createWithImage(decoded.get()));
        cache->purge();
        Texture2D* later = nullptr;
        cache->addImageAsync(second, [&](Texture2D* texture) { later = texture; });
        cache->addImageAsync(first, nullptr);
        Texture2D* now = cache->addImage(first);  // taken over, or decoded here
        ASSERT_TRUE(MainQueue::getInstance()->waitForWork(20));
        MainQueue::getInstance()->drain();
        ASSERT_NE(now, nullptr);
        ASSERT_NE(later, nullptr);
        const Rect visible = c.opaque ? Rect(0, 0, 10, 8) : Rect(3, 2, 4, 3);
        RefPtr<Image> shown = drawnAt(reference.get(), 10, 8);
        for (Texture2D* texture : {now, later}) {
            EXPECT_TRUE(texture->hasPremultipliedAlpha());
            EXPECT_EQ(texture->isOpaque(), c.opaque);
            EXPECT_EQ(texture->getVisibleRect(), visible);
            RefPtr<Image> drawn = drawnAt(texture, 10, 8);
            EXPECT_EQ(0, std::memcmp(drawn->getData(), shown->getData(), shown->getDataLen()));
        }
        EXPECT_EQ(reference->isOpaque(), c.opaque);
        EXPECT_EQ(reference->getVisibleRect(), visible);
    }
}

// A quad of the built-in program that lies texel on pixel samples the nearest
// texel, the same pixels as filtering; anything else filters as asked, and a
// draw through another program gives the filtering back.
TEST_F(TextureTest, AQuadLyingTexelOnPixelIsSampledNearestForTheSamePixels) {
    std::vector<unsigned char> texels;
    for (int i = 0; i < 5 * 4; ++i) {
        const auto v = static_cast<unsigned char>(i * 53 % 251);
        texels.insert(texels.end(),
                      {v, static_cast<unsigned char>(255 - v), static_cast<unsigned char>(v / 2), 255});
    }
    RefPtr<Image> image = imageOf(5, 4, texels);
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    GLProgram* plain = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor);
    // The quad drawn into a 12 x 10 target, by the built-in program or by
    // `program` (the same shaders, named).
    auto drawn = [&](const Rect& rect, const Rect& texRect, GLProgram* program) {
        RefPtr<RenderTexture> target(RenderTexture::create(12, 10));
        target->beginWithClear(0, 0, 0, 0);
        queueQuad({rect, Color4B::WHITE, texture.get(), program, nullptr, BlendFunc::DISABLE, texRect});
        target->end();
        return tin::test::readBack(target.get());
    };
    struct Case {
        const char* what;
        Rect rect, texRect;
        bool nearest;
    } cases[] = {
        {"on the pixel grid", Rect(3, 2, 5, 4), Rect(0, 0, 1, 1), true},
        {"part of the texels", Rect(1, 1, 3, 2), Rect(0.2f, 0.25f, 0.6f, 0.5f), true},
        {"half a pixel off", Rect(3.5f, 2, 5, 4), Rect(0, 0, 1, 1), false},
        {"stretched", Rect(0, 0, 10, 8), Rect(0, 0, 1, 1), false},
        {"texels off their corners", Rect(3, 2, 4, 3), Rect(0.1f, 0.1f, 0.8f, 0.75f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Image> builtIn = drawn(c.rect, c.texRect, nullptr);
        EXPECT_EQ(texture->isSampledNearest(), c.nearest);
        RefPtr<Image> filtered = drawn(c.rect, c.texRect, plain);
        EXPECT_FALSE(texture->isSampledNearest());
        EXPECT_EQ(0, std::memcmp(builtIn->getData(), filtered->getData(), filtered->getDataLen()));
    }
    EXPECT_EQ(texture->getMinFilter(), Texture2D::Filter::Linear);
    EXPECT_EQ(texture->getMagFilter(), Texture2D::Filter::Linear);
}

// The loader decodes on more than one thread, yet its results reach the
// main loop in the order they were asked for: small pictures asked after a
// big one are told after it.
TEST_F(TextureTest, BackgroundLoadsAreToldInTheOrderTheyWereAskedFor) {
    TextureCache* cache = TextureCache::getInstance();
    cache->purge();
    const std::string big = writeTestPng("order-big.png", 1500, 1500, Pixel{9, 9, 9, 255});
    std::vector<std::string> smalls;
    for (int i = 0; i < 4; ++i)
        smalls.push_back(
            writeTestPng("order-small-" + std::to_string(i) + ".png", 2, 2, Pixel{5, 5, 5, 255}));
    std::vector<std::string> told;
    auto tell = [&told](const std::string& path) {
        return [&told, path](Texture2D*) { told.push_back(path); };
    };
    cache->addImageAsync(big, tell(big));
    for (const std::string& path : smalls) cache->addImageAsync(path, tell(path));
    ASSERT_TRUE(MainQueue::getInstance()->waitForWork(20));
    MainQueue::getInstance()->drain();
    std::vector<std::string> asked = {big};
    asked.insert(asked.end(), smalls.begin(), smalls.end());
    EXPECT_EQ(told, asked);
}
