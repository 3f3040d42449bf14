#pragma once
// The colouring scene in a benchmark: one headless context of a 1136 x 640
// phone screen, the game's assets through the launch's search paths, a
// writable folder of its own, the stepped Director and touches.
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/GameScene.h"
#include "Scene/LoadingLayer.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/LargeAllocations.h"
#include "engine/base/Ref.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

namespace tinbench {

inline const std::string& resourcesDir() {
    static const std::string dir = std::string(TIN_SOURCE_DIR) + "/Resources";
    return dir;
}

// Search paths as the launch sets them, all absolute so that `first` (a
// folder of extra assets, or "") is searched before the shipped ones.
inline void useGameAssets(const std::string& first = "") {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    files->setResourceRoot(resourcesDir());
    std::vector<std::string> paths;
    if (!first.empty()) paths.push_back(first);
    for (const char* p : {"layouts", "animation", "sound", "layouts/choose-1", "config", "fonts"})
        paths.push_back(resourcesDir() + "/" + p);
    paths.push_back(resourcesDir());
    files->setSearchPaths(paths);
}

// A headless 1136 x 640 screen driving the Director in 1/60 s frames, sound
// silent, progress files in a fresh folder below `writableRoot` (the first
// call's).
inline tin::GLContext* startGame(const std::string& writableRoot = "/tmp") {
    static std::unique_ptr<tin::GLContext> context = [&writableRoot] {
        tin::returnLargeAllocationsToTheSystem();  // as the runner does
        std::unique_ptr<tin::GLContext> c = tin::GLContext::createHeadless(1136, 640);
        if (!c) return c;
        c->makeCurrent();
        tin::Renderer::getInstance()->initGL(*c);
        std::string dir = writableRoot + "/tintaro-bench-XXXXXX";
        if (mkdtemp(&dir[0])) tin::FileUtils::getInstance()->setWritablePath(dir);
        tin::SoundEngine::getInstance()->useBackend(tin::AudioBackendKind::Silent);
        useGameAssets();
        tin::Director* director = tin::Director::getInstance();
        director->setGLContext(c.get());
        director->setSteppedMode(1.0f / 60.0f);
        namespaceQV::QVVisibleRect::setupVisibleRect(director->getFrameSize(), tin::Size(960, 640));
        Utils::getInstance()->setupScreenCoordinate();
        return c;
    }();
    return context.get();
}

// Frames (with the workers given time) until `done`, at most `seconds` of
// wall-clock time; false on time-out.
inline bool stepUntil(const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        tin::Director::getInstance()->stepFrames(1);
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Opens the picture and runs until the loading layer offers to start.
inline GameScene* openScene(int pack, int picture) {
    GameScene* scene = GameScene::create(pack, picture);
    tin::Director::getInstance()->runWithScene(scene);
    stepUntil([scene] { return scene->getLoadCount() == 2; });
    return scene;
}

// Replaces whatever runs by an empty scene and lets the old one go.
inline void closeScene() {
    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    tin::Director::getInstance()->stepFrames(2);
}

inline tin::TouchInput* touches() {
    return tin::Director::getInstance()->getTouchInput();
}

// Taps "Tap to start!" away (where the scene shows it) and lets `frames`
// frames run: past the moment after it in which new fingers paint nothing
// (the default), the next stroke paints.
inline void startColouring(GameScene* scene, int frames = 60) {
    LoadingLayer* loading = scene ? scene->getLoadingLayer() : nullptr;
    tin::Node* prompt = loading ? loading->getTapToStart() : nullptr;
    if (!prompt) return;
    const tin::Size size = prompt->getContentSize();
    const tin::Vec2 at = prompt->convertToWorldSpace(tin::Vec2(size.width / 2, size.height / 2));
    touches()->touchesBegan({{0, at}});
    tin::Director::getInstance()->stepFrames(1);
    touches()->touchesEnded({{0, at}});
    tin::Director::getInstance()->stepFrames(frames);
}

// A finger stroke from `from` to `to` in `steps` frames.
inline void stroke(const tin::Vec2& from, const tin::Vec2& to, int steps) {
    touches()->touchesBegan({{0, from}});
    tin::Director::getInstance()->stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        touches()->touchesMoved({{0, from + (to - from) * (static_cast<float>(i) / steps)}});
        tin::Director::getInstance()->stepFrames(1);
    }
    touches()->touchesEnded({{0, to}});
    tin::Director::getInstance()->stepFrames(1);
}

}  // namespace tinbench
