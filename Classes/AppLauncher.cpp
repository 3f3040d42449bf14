/*
 * Connects the platform's life-cycle calls to the engine director, the sound engine, the ads and
 * the scenes. Launch runs in two stages, prepareLaunch and then onLaunch, which share the search
 * paths and the optional scene maker. That maker must be set before the first stage to affect
 * both. The two later callbacks work on whatever scene is running by then.
 */
#include "AppLauncher.h"

#include <cfloat>

#include "AppManager.h"
#include "Model/AdsManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/GameScene.h"
#include "Scene/HomeScene.h"
#include "Scene/SceneRefit.h"
#include "Widget/AudioHelper.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

namespace tin {
Application* createApplication() {
    return new AppLauncher();
}
}  // namespace tin

const std::vector<std::string>& AppLauncher::searchPaths() {
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<std::string> paths = {"layouts",          "animation", "sound",
                                                   "layouts/choose-1", "config",    "fonts"};
    return paths;
}

void AppLauncher::prepareLaunch() {
    tin::FileUtils::getInstance()->setSearchPaths(searchPaths());
    // With a scene maker set, the home scene is not the first one shown, so its pictures are not
    // decoded early.
    if (!m_firstScene) HomeScene::decodeAhead();
}

bool AppLauncher::onLaunch() {
    tin::Director* director = tin::Director::getInstance();
    ensureGLView("Tintaro");
    fitWindow(director->getFrameSize());
    listenForWindowResizes();
    // Set here too, so onLaunch does not depend on prepareLaunch having run.
    tin::FileUtils::getInstance()->setSearchPaths(searchPaths());
    director->setProjection(tin::Director::Projection::TwoD);
    PackManager::getInstance()->checkServerPackUpdateInfo();
    AdsManager* ads = AdsManager::getInstance();
    ads->preloadAll();
    ads->showLaunchAds();
    ads->showBanner();
    tin::Scene* first = makeFirstScene();
    // A maker may return null; the launch then reports failure before any scene runs.
    if (!first) {
        TIN_LOGE("app", "the first scene could not be made");
        return false;
    }
    director->runWithScene(first);
    return true;
}

tin::Scene* AppLauncher::makeFirstScene() {
    if (m_firstScene) return m_firstScene();
    return HomeScene::create();
}

void AppLauncher::onEnterBackground() {
    tin::Director* director = tin::Director::getInstance();
    director->stopAnimation();
    tin::SoundEngine::getInstance()->pauseBackgroundMusic();
    tin::Scene* scene = director->getRunningScene();
    if (scene && scene->getChildByName(kColouringLayerName)) {
        TIN_LOGI("app", "the colouring scene goes to the background");
        // The child's name alone does not prove the type: a scene of another class with such a
        // child gives null here and is not saved.
        if (auto* colouring = dynamic_cast<GameScene*>(scene)) colouring->save();
    }
}

void AppLauncher::onEnterForeground() {
    tin::Director::getInstance()->startAnimation();
    AppManager::getInstance()->requestFullScreenAd();
    // Compared with a tiny threshold rather than 0, so a rounding remainder such as 0.00000001
    // still counts as off.
    if (AudioHelper::getInstance()->getMusicVolume() > FLT_EPSILON) {
        tin::SoundEngine::getInstance()->resumeBackgroundMusic();
        TIN_LOGI("app", "back in the foreground: the music resumes");
    } else {
        TIN_LOGI("app", "back in the foreground: the music is off and stays paused");
    }
}
