#pragma once
// The colouring scene as a child meets it: opened on a shipped picture in a
// 1136 x 640 window (a 16:9 phone), run by the stepped Director with real
// touches through the event dispatcher, read back from the canvas, with its
// files in a fresh writable folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Model/v2.0/Pattern.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/GameScene.h"
#include "Scene/LoadingLayer.h"
#include "Scene/ResetLayer.h"
#include "Widget/AudioHelper.h"
#include "Widget/TrayEnd.h"
#include "engine/app/Director.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/MainQueue.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/FileBytes.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

namespace colouring {

// The canvas's bytes as GL holds them (bottom row first, premultiplied),
// once the queued draws have run: for comparing the painting before and
// after something, byte for byte.
inline std::vector<unsigned char> canvasBytes(GameScene* scene) {
    tin::RenderTexture* target = scene->getScribble()->getCanvas()->getRenderTexture();
    tin::Renderer::getInstance()->render();
    tin::RefPtr<tin::Image> image = tin::readFramebuffer(
        target->getFramebuffer(), 0, 0, target->getPixelsWide(), target->getPixelsHigh(), false);
    EXPECT_TRUE(image);
    return image ? std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen())
                 : std::vector<unsigned char>();
}

using tin::test::readFile;

using tin::test::Pixel;

inline const Pixel kWhite{255, 255, 255, 255};

// The canvas as an image; (x, y) counted from its bottom-left pixel.
class Canvas {
public:
    explicit Canvas(ScribbleLineFrameNode* scribble) : m_image(scribble->getCanvas()->newImage()) {}
    ~Canvas() { m_image->release(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Pixel at(int x, int y) const { return tin::test::pixelAt(m_image, x, m_image->getHeight() - 1 - y); }
    int width() const { return m_image->getWidth(); }
    int height() const { return m_image->getHeight(); }
    // Pixels that are no longer white paper.
    int paintedCount() const {
        int n = 0;
        forEachPainted([&](int, int) { ++n; });
        return n;
    }
    void forEachPainted(const std::function<void(int, int)>& fn) const {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (!(at(x, y) == kWhite)) fn(x, y);
    }

private:
    tin::Image* m_image;
};

class ColouringTest : public tin::test::GLTest {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        tin::test::GLTest::SetUp();
        char dir[] = "/tmp/tintaro-colouring-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_writable = dir;
        m_sdcard = m_writable + "/sdcard";
        setenv("TINTARO_SDCARD", m_sdcard.c_str(), 1);
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->setResourceRoot(TIN_RESOURCES_DIR);
        files->setSearchPaths({"layouts", "animation", "sound", "layouts/choose-1", "config", "fonts"});
        files->setWritablePath(m_writable);
        tin::Settings::getInstance()->reloadFromDisk();
        tin::SoundEngine::getInstance()->useBackend(tin::AudioBackendKind::Silent);
        AudioHelper::destroyInstance();
        PackManager::destroyInstance();
        BrushManager::destroyInstance();

        tin::Director* director = tin::Director::getInstance();
        director->reset();
        director->setGLContext(context);
        director->setSteppedMode(kFrame);
        useWindow(tin::Size(1136, 640));
    }

    void TearDown() override {
        tin::Director* director = tin::Director::getInstance();
        director->reset();
        tin::Director::getInstance()->stepFrames(1);
        tin::TextureCache::getInstance()->removeUnusedTextures();
        tin::FileUtils::getInstance()->setWritablePath("");
        tin::FileUtils::getInstance()->removeDirectory(m_writable);
        unsetenv("TINTARO_SDCARD");
        tin::test::GLTest::TearDown();
    }

    // The window as a phone's screen of that many pixels would make it.
    static void useWindow(const tin::Size& frame) {
        namespaceQV::QVVisibleRect::setupVisibleRect(frame, tin::Size(960, 640));
        Utils::getInstance()->setupScreenCoordinate();
    }

    // Opens the picture and runs until the loading layer offers to start
    // (segmentation and loading steps done), then taps it away.
    GameScene* open(int pack = 1, int picture = 1, bool tapToStart = true) {
        GameScene* scene = GameScene::create(pack, picture);
        EXPECT_NE(scene, nullptr);
        tin::Director::getInstance()->runWithScene(scene);
        EXPECT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0)) << "loading never ended";
        if (tapToStart && scene->getLoadingLayer()->getTapToStart())
            tap(worldCentre(scene->getLoadingLayer()->getTapToStart()));
        wait(0.5f);  // the colours list of the first pen slides in
        return scene;
    }

    // Steps frames (and lets worker threads run) until `done`, at most
    // `seconds` of wall-clock time.
    static bool runUntil(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            tin::Director::getInstance()->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static void frames(int n) { tin::Director::getInstance()->stepFrames(n); }
    static void wait(float seconds) { tin::Director::getInstance()->advance(seconds); }

    static tin::TouchInput* input() { return tin::Director::getInstance()->getTouchInput(); }
    static void press(int id, const tin::Vec2& at) { input()->touchesBegan({{id, at}}); }
    static void move(int id, const tin::Vec2& at) { input()->touchesMoved({{id, at}}); }
    static void release(int id, const tin::Vec2& at) { input()->touchesEnded({{id, at}}); }
    static void tap(const tin::Vec2& at) {
        press(0, at);
        frames(1);
        release(0, at);
        frames(1);
    }
    // A finger down at `from`, moved to `to` in `steps` moves one frame apart, lifted.
    static void drag(const tin::Vec2& from, const tin::Vec2& to, int steps) {
        press(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            move(0, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        release(0, to);
        frames(1);
    }
    // Two fingers on a horizontal line through `centre`, `from` apart, moved
    // to `to` apart in `steps` moves, lifted.
    static void pinch(const tin::Vec2& centre, float from, float to, int steps) {
        input()->touchesBegan({{0, centre - tin::Vec2(from / 2, 0)}});
        input()->touchesBegan({{1, centre + tin::Vec2(from / 2, 0)}});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float d = from + (to - from) * (static_cast<float>(i) / steps);
            input()->touchesMoved({{0, centre - tin::Vec2(d / 2, 0)}, {1, centre + tin::Vec2(d / 2, 0)}});
            frames(1);
        }
        const float d = to;
        input()->touchesEnded({{0, centre - tin::Vec2(d / 2, 0)}, {1, centre + tin::Vec2(d / 2, 0)}});
        frames(1);
    }

    // The world centre of a widget of the scene's layout, or of a node.
    static tin::Vec2 worldCentre(const tin::Node* node) {
        const tin::Size s = node->getContentSize();
        return node->convertToWorldSpace(tin::Vec2(s.width / 2, s.height / 2));
    }
    static tin::Vec2 widgetCentre(GameScene* scene, const std::string& name) {
        return widgetCentre(static_cast<tin::Node*>(scene->getUIRoot()), name);
    }
    static tin::Vec2 widgetCentre(tin::Node* root, const std::string& name) {
        tin::ui::Widget* widget = tin::ui::seekWidgetByName(root, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? worldCentre(widget) : tin::Vec2();
    }
    // Pen `pen`'s item: 1 to 10 in the pens list, 11 (the fill bucket)
    // pinned at the tray's end.
    static tin::ui::Widget* penItem(GameScene* scene, int pen) {
        if (pen <= 10) return scene->getPensList()->getItem(pen);
        auto* end = dynamic_cast<TrayEnd*>(tin::ui::seekWidgetByName(scene->getUIRoot(), TrayEnd::kName));
        EXPECT_NE(end, nullptr) << "no pen pinned at the tray's end";
        return end ? end->item() : nullptr;
    }
    // Taps pen `pen` (1 to 11).
    static void choosePen(GameScene* scene, int pen) {
        if (!scene->isPensEnabled()) {
            tap(widgetCentre(scene, "refresh"));
            wait(0.4f);
        }
        tap(worldCentre(penItem(scene, pen)));
        wait(0.4f);
    }

    // Answers the reset question (the blank page with the tick, or the
    // coloured page with the cross) with a tap.
    static void answerReset(GameScene* scene, bool reset) {
        tin::Node* dialog = scene->getChildByName(ResetLayer::kName);
        ASSERT_NE(dialog, nullptr) << "no reset question";
        tap(widgetCentre(dialog, reset ? "yes" : "no"));
        frames(1);
    }

    // The world point of canvas pixel (x, y) (from the canvas's bottom-left).
    static tin::Vec2 canvasToWorld(GameScene* scene, int x, int y) {
        ScribbleLineFrameNode* canvas = scene->getScribble();
        const tin::Size size = canvas->getCanvasSize();
        return canvas->convertToWorldSpace(tin::Vec2(x + 0.5f - size.width / 2, y + 0.5f - size.height / 2));
    }
    // The region colour of the segmented picture under a world point
    // (transparent outside the picture).
    static tin::Color4B regionAt(GameScene* scene, const tin::Vec2& world) {
        Pattern* pattern = scene->getScribble()->getPattern();
        tin::Sprite* art = pattern->getLineArt();
        const tin::Vec2 local = pattern->convertToNodeSpace(world);
        if (!art->getBoundingBox().containsPoint(local)) return tin::Color4B(0, 0, 0, 0);
        return pattern->getPixelColor(static_cast<int>(local.x),
                                      static_cast<int>(art->getContentSize().height - local.y));
    }

    // The world point of picture pixel (x, y), y counted from the top as in
    // the picture file.
    static tin::Vec2 picturePoint(GameScene* scene, float x, float y) {
        Pattern* pattern = scene->getScribble()->getPattern();
        const float height = pattern->getLineArt()->getContentSize().height;
        return pattern->convertToWorldSpace(tin::Vec2(x, height - y));
    }
    // Places of Pack 1, picture 1 (a cat), in picture pixels.
    static tin::Vec2 belly(GameScene* s) { return picturePoint(s, 328, 468); }
    static tin::Vec2 body(GameScene* s) { return picturePoint(s, 232, 430); }
    static tin::Vec2 head(GameScene* s) { return picturePoint(s, 330, 200); }
    static tin::Vec2 outside(GameScene* s) { return picturePoint(s, 620, 160); }

    // The effects the game asked for since the last call, by path.
    static std::vector<std::string> effectsPlayed() {
        auto* silent = dynamic_cast<tin::SilentAudioBackend*>(tin::SoundEngine::getInstance()->getBackend());
        std::vector<std::string> paths;
        if (!silent) return paths;
        for (const tin::AudioCall& call : silent->callsOf(tin::AudioCall::Op::PlayEffect))
            paths.push_back(call.path);
        silent->clearCalls();
        return paths;
    }
    static bool played(const std::vector<std::string>& effects, const std::string& path) {
        return std::find(effects.begin(), effects.end(), path) != effects.end();
    }

    std::string historyPicture(int pack = 1, int picture = 1) const {
        return PackManager::getInstance()->getPackHistoryPicturePath(pack, picture, true);
    }
    std::string historyLogo(int pack = 1, int picture = 1) const {
        return PackManager::getInstance()->getPackHistoryLogoPath(pack, picture, true);
    }
    static bool exists(const std::string& path) { return tin::FileUtils::getInstance()->isFileExist(path); }

    std::string m_writable;
    std::string m_sdcard;
};

}  // namespace colouring
