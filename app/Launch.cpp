#include "Launch.h"

#include <cstdlib>

#include "FirstScene.h"
#include "Model/TNUtils.h"
#include "engine/base/Director.h"
#include "engine/base/LaunchOptions.h"
#include "engine/base/Log.h"
#include "engine/network/ContentServer.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
// The shipped assets: TINTARO_RESOURCES, else the source tree's Resources.
std::string resourceRoot() {
    const char* env = std::getenv("TINTARO_RESOURCES");
    if (env && *env) return env;
    return std::string(TIN_SOURCE_DIR) + "/Resources";
}
}  // namespace

void configurePlatform(const RunnerOptions& options) {
    tin::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    if (!options.writableDir.empty()) tin::FileUtils::getInstance()->setWritablePath(options.writableDir);
    if (!options.contentServer.empty()) tin::setContentServerBaseUrl(options.contentServer);
    tin::LaunchOptions launch;
    launch.openPack = options.openPack;
    launch.openPicture = options.openPicture;
    tin::setLaunchOptions(launch);
}

void launchGame() {
    tin::Director* director = tin::Director::getInstance();
    namespaceQV::QVVisibleRect::setupVisibleRect(director->getFrameSize(), tin::Size(960.0f, 640.0f));
    director->setProjection(tin::Director::Projection::TwoD);
    tin::Scene* first = createFirstScene();
    if (!first) {
        TIN_LOGE("runner", "the first scene could not be made");
        director->end();
        return;
    }
    director->runWithScene(first);
}

void shutDownGame() {
    tin::Director* director = tin::Director::getInstance();
    director->reset();
    tin::SpriteFrameCache::getInstance()->removeSpriteFrames();
    tin::TextureCache::destroyInstance();
}
