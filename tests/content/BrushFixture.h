#pragma once
// The brush catalog on a real canvas: a resource tree made once per test
// program (the catalog files of tests/data/content/brushes/config, brush
// tips, gold and pattern images and a stamp atlas drawn here), a zoom node
// holding a segmented line-frame canvas, and a fresh BrushManager per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Model/TNBrushManager.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "content/PackFixture.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"
#include "support/GLTestContext.h"

namespace tintest {

inline const char* const kSizeTexts[] = {"1", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3"};

// Gold image n and pattern image n are solid colours of their own, as large
// as the canvas they are laid over.
inline tin::Color4B goldColour(int n) {
    return tin::Color4B(200, 150, static_cast<unsigned char>(10 * n), 255);
}
inline tin::Color4B patternColour(int n) {
    return tin::Color4B(static_cast<unsigned char>(10 * n), 90, 220, 255);
}

inline void writeImage(const std::string& path, int w, int h,
                       const std::function<tin::Color4B(int, int)>& at) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const tin::Color4B c = at(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    tin::RefPtr<tin::Image> image(tin::Image::create());
    ASSERT_TRUE(image->initWithRawData(rgba.data(), w, h));
    ASSERT_TRUE(image->saveToFile(path, true));
}

inline void writeSolid(const std::string& path, int w, int h, tin::Color4B c) {
    writeImage(path, w, h, [c](int, int) { return c; });
}

// The resource tree, made on first use and removed when the test program ends.
inline const std::string& brushResources() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/tin-brushes-XXXXXX";
        const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->createDirectories(dir + "config");
        for (const char* name : {"brushStroke.plist", "colors.plist"}) {
            files->writeStringToFile(readBytes(kContentData + "brushes/config/" + name),
                                     dir + "config/" + name);
        }
        // Tip "<i>-<s>.png" is a white square of 10 * s units.
        for (const char* index : {"1", "2", "3"}) {
            files->createDirectories(dir + "game/brushstroke/" + index);
            for (const char* size : kSizeTexts) {
                const int side = static_cast<int>(10 * std::atof(size) + 0.5);
                writeSolid(dir + BrushManager::brushTipPath(index, size), side, side, tin::Color4B::WHITE);
            }
        }
        files->createDirectories(dir + "game/goldpen");
        files->createDirectories(dir + "game/pattern");
        for (int n = 1; n <= 12; ++n) {
            writeSolid(dir + BrushManager::goldPenPath(n), 64, 48, goldColour(n));
            writeSolid(dir + BrushManager::patternPath(n), 64, 48, patternColour(n));
        }
        // Ten 4 x 4 stamp frames side by side.
        files->createDirectories(dir + "game/stamp");
        writeSolid(dir + "game/stamp/Stamp0.png", 40, 4, tin::Color4B::WHITE);
        std::string atlas =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
            "version=\"1.0\"><dict><key>frames</key><dict>";
        for (int n = 1; n <= 10; ++n) {
            atlas += "<key>stamp" + std::to_string(n) + ".png</key><dict><key>rect</key><string>{{" +
                     std::to_string(4 * (n - 1)) + ",0},{4,4}}</string><key>rotated</key><false/></dict>";
        }
        atlas +=
            "</dict><key>metadata</key><dict><key>image</key><string>Stamp0.png</string></dict></dict></"
            "plist>\n";
        files->writeStringToFile(atlas, dir + "game/stamp/Stamp0.plist");
        return dir;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] { tin::FileUtils::getInstance()->removeDirectory(brushResources()); });
        return true;
    }();
    (void)removedAtExit;
    return root;
}

// Sets the search paths to the resource tree for the test's span.
class BrushResources {
public:
    BrushResources() {
        tin::FileUtils* files = tin::FileUtils::getInstance();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        files->setResourceRoot(brushResources());
        files->setSearchPaths({"config"});
    }
    ~BrushResources() {
        tin::FileUtils::getInstance()->setResourceRoot(m_root);
        tin::FileUtils::getInstance()->setSearchPaths(m_paths);
    }

private:
    std::string m_root;
    std::vector<std::string> m_paths;
};

class BrushCanvasTest : public tin::test::GLTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        tin::test::GLTest::SetUp();
        BrushManager::destroyInstance();
        m_resources = std::make_unique<BrushResources>();
        zoom = tin::Node::create();
        zoom->retain();
        canvas = ScribbleLineFrameNode::create(tin::Size(kWidth, kHeight));
        zoom->addChild(canvas);
        canvas->setDefaultColor(tin::Color4F::WHITE);
        // One region: a frame around the whole picture.
        const std::string picture = brushResources() + "frame.png";
        writeImage(picture, kWidth, kHeight, [](int x, int y) {
            const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            return edge ? tin::Color4B(0, 0, 0, 255) : tin::Color4B(0, 0, 0, 0);
        });
        // Segmented on the worker, as the colouring scene has it.
        canvas->setPattern(picture, true, 10);
        for (int i = 0; i < 5000 && !canvas->isRegionMapLive(); ++i) {
            tin::MainQueue::getInstance()->drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(canvas->isRegionMapLive());
        brushes = BrushManager::getInstance();
        brushes->init(canvas);
        brushes->setRandom([this](int low, int high) { return nextRandom(low, high); });
    }
    void TearDown() override {
        brushes->clear();
        BrushManager::destroyInstance();
        tin::safeRelease(zoom);
        m_resources.reset();
        tin::test::GLTest::TearDown();
    }

    // Scripted draws first, then the lowest value.
    int nextRandom(int low, int high) {
        draws.push_back({low, high});
        if (script.empty()) return low;
        const int value = script.front();
        script.pop_front();
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        return value;
    }
    int brushIndex(const std::string& name) const {
        for (int i = 0; i < brushes->getBrushCount(); ++i)
            if (brushes->getBrush(i).name == name) return i;
        ADD_FAILURE() << "no brush " << name;
        return -1;
    }
    tin::Texture2D* cached(const std::string& path) const {
        return tin::TextureCache::getInstance()->getTextureForKey(tin::TextureCache::fullPathFor(path));
    }
    tin::Texture2D* brushTexture() const { return canvas->getScribble()->getBrush()->getTexture(); }
    // One stamp in the middle of the canvas, read back there.
    tin::test::Pixel stampAndRead() {
        canvas->paint(tin::Vec2(0, 0));
        tin::RefPtr<tin::Image> image(canvas->getCanvas()->newImage());
        image->release();  // newImage hands out a reference of its own
        return tin::test::pixelAt(image.get(), kWidth / 2, kHeight / 2);
    }

    tin::Node* zoom = nullptr;
    ScribbleLineFrameNode* canvas = nullptr;
    BrushManager* brushes = nullptr;
    std::deque<int> script;
    std::vector<std::pair<int, int>> draws;

private:
    std::unique_ptr<BrushResources> m_resources;
};

inline tin::test::Pixel pixelOf(const tin::Color4F& c) {
    const tin::Color4B b(c);
    return tin::test::Pixel{b.r, b.g, b.b, b.a};
}
inline tin::test::Pixel pixelOf(const tin::Color4B& b) {
    return tin::test::Pixel{b.r, b.g, b.b, b.a};
}

}  // namespace tintest
