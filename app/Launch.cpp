#include "Launch.h"

#include <cstdlib>

#include "AppLauncher.h"
#include "DesktopDeviceServices.h"
#include "DesktopToastView.h"
#include "Model/ContentServer.h"
#include "Scene/GameScene.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/network/HttpClient.h"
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
// Fixed (absolute) at launch, so that it does not follow the working
// directory and its files are never looked for in the search paths.
void configureWritableFolder(const RunnerOptions& options) {
    std::string folder = options.writableDir;
    if (folder.empty()) {
        const char* env = std::getenv("TINTARO_WRITABLE");
        if (env && !*env)
            TIN_LOGW("runner", "TINTARO_WRITABLE is empty: ignored, the per-user folder is used");
        if (env) folder = env;
    }
    tin::FileUtils* files = tin::FileUtils::getInstance();
    if (!folder.empty()) files->setWritablePath(folder);
    TIN_LOGI("runner", "writable folder: %s", files->getWritablePath().c_str());
}

}  // namespace

void configurePlatform(const RunnerOptions& options) {
    tin::FileUtils::getInstance()->setResourceRoot(resourceRoot());
    configureWritableFolder(options);
    if (!options.contentServer.empty()) tin::setContentServerBaseUrl(options.contentServer);
}

void createGame(const RunnerOptions& options) {
    if (tin::Application::getRunning()) return;
    tin::Application* app = tin::createApplication();
    if (auto* launcher = dynamic_cast<AppLauncher*>(app)) {
        // --open PACK PICTURE starts in the colouring scene of that picture.
        const int pack = options.openPack, picture = options.openPicture;
        if (pack > 0 && picture > 0)
            launcher->setFirstSceneMaker([pack, picture] { return GameScene::create(pack, picture); });
        launcher->prepareLaunch();
    }
    tin::DesktopDeviceServices::setToastHandler(tin::DesktopToastView::show);
}

bool launchGame() {
    tin::Application* app = tin::Application::getRunning();
    if (!app || !app->onLaunch()) {
        TIN_LOGE("runner", "the game could not start");
        tin::Director::getInstance()->end();
        return false;
    }
    return true;
}

void shutDownGame() {
    // No worker may still be running when the process ends: transfers in
    // flight are dropped, the others (a segmentation, a decode) finish.
    tin::HttpClient::destroyInstance();
    tin::ArmatureDataManager::getInstance()->stopLoader();
    constexpr double kWorkerWait = 30.0;
    tin::MainQueue::getInstance()->waitForWork(kWorkerWait);  // logs when they are not done
    tin::Director* director = tin::Director::getInstance();
    director->reset();
    tin::SpriteFrameCache::getInstance()->removeSpriteFrames();
    tin::TextureCache::destroyInstance();
    delete tin::Application::getRunning();
}
