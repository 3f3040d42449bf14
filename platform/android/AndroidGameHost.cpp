#include "AndroidGameHost.h"

#include <jni.h>

#include "AndroidAppInit.h"
#include "AndroidLog.h"
#include "ApkFileSource.h"
#include "JavaSoundBackend.h"
#include "Lifecycle.h"
#include "QV_JNI_Helper.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TouchInput.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/TextureCache.h"

namespace tin {

namespace {

constexpr const char* kTag = "android";

AndroidGameHost* s_instance = nullptr;  // lives as long as the process

// Keeps the order and ids of the touches; only the positions change, through the Director's
// conversion.
std::vector<TouchPoint> toDesign(const std::vector<PixelTouch>& touches) {
    Director* director = Director::getInstance();
    std::vector<TouchPoint> points;
    points.reserve(touches.size());
    for (const PixelTouch& touch : touches) {
        points.push_back({touch.id, director->convertToGL(Vec2(touch.x, touch.y))});
    }
    return points;
}

}  // namespace

AndroidGameHost* AndroidGameHost::getInstance() {
    if (!s_instance) s_instance = new AndroidGameHost();
    return s_instance;
}

// A refused path leaves the folder set earlier in place.
bool AndroidGameHost::setWritablePath(const std::string& path) {
    if (!FileUtils::isAbsolutePath(path)) {
        TIN_LOGE(kTag, "the writable folder must be an absolute path, not \"%s\"; it is not used",
                 path.c_str());
        return false;
    }
    FileUtils::getInstance()->setWritablePath(path);
    return true;
}

void AndroidGameHost::setSoundPlayer(JNIEnv* env, jobject player) {
    std::lock_guard<std::mutex> lock(m_playerMutex);
    if (m_soundPlayer) env->DeleteGlobalRef(m_soundPlayer);
    m_soundPlayer = player ? env->NewGlobalRef(player) : nullptr;
    m_newSoundPlayer = true;
}

std::unique_ptr<AudioBackend> AndroidGameHost::makeSoundBackend() {
    std::lock_guard<std::mutex> lock(m_playerMutex);
    m_newSoundPlayer = false;
    JNIEnv* env = m_soundPlayer ? QV_JNI_Helper::getInstance()->getJNIEnv() : nullptr;
    auto backend = std::make_unique<JavaSoundBackend>(env, m_soundPlayer);
    if (backend->isUsable()) return backend;
    return createAudioBackend(AudioBackendKind::Silent);
}

void AndroidGameHost::takeNewSoundPlayer() {
    {
        std::lock_guard<std::mutex> lock(m_playerMutex);
        if (!m_newSoundPlayer) return;
    }
    // A game without its sound device yet makes it now, with the new player.
    SoundEngine* sound = SoundEngine::getInstance();
    {
        std::lock_guard<std::mutex> lock(m_playerMutex);
        if (!m_newSoundPlayer) return;
    }
    std::unique_ptr<AudioBackend> backend = makeSoundBackend();
    auto* fresh = dynamic_cast<JavaSoundBackend*>(backend.get());
    auto* old = dynamic_cast<JavaSoundBackend*>(sound->getBackend());
    if (fresh && old) fresh->continueMusicOf(*old);
    sound->setBackend(std::move(backend));  // the old player's reference goes with its back end
    TIN_LOGI(kTag, "the game's sound goes to the new sound player");
}

void AndroidGameHost::stopGameThreads() {
    if (m_threadsStopped) return;
    m_threadsStopped = true;
    HttpClient::destroyInstance();  // transfers in flight are dropped
    TextureCache::getInstance()->stopLoader();
    ArmatureDataManager::getInstance()->stopLoader();
    TIN_LOGI(kTag, "the game ended; its threads are stopped");
    // The threads still to come (a segmentation's end) must not call into a
    // VM that is going down.
    stopRoutingEngineLog();
}

void AndroidGameHost::surfaceCreated() {
    if (m_launched) takeNewSoundPlayer();
    ++m_surfacesCreated;
    if (m_surfacesCreated == 1) return;
    // The view only calls this again with a new context: the old one and
    // every name in it are gone.
    TIN_LOGI(kTag, "the GL context was recreated; GL objects are made again");
    GLResource::restoreAllInNewContext();
    m_holdsSavedContents = false;
}

void AndroidGameHost::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) {
        TIN_LOGE(kTag, "surface of %dx%d pixels ignored", width, height);
        return;
    }
    m_context.setFrameSize(width, height);
    // The navigation bar hid, the phone turned, a foldable opened: the game
    // lays itself out for the new size (nothing when the size is the same).
    if (m_launched) Director::getInstance()->resizeWindow(m_context.getFrameSize());
    Director::getInstance()->setGLContext(&m_context);
    if (!m_launched && !m_failed) launch();
}

void AndroidGameHost::launch() {
    Director* director = Director::getInstance();
    if (m_frameTime > 0.0f) {
        // A replayed session: the same input must draw the same frames as the
        // headless runner's. Game time alone is not enough: the particles and
        // which animation the character or a pen plays are random choices,
        // and a loader or segmentation thread's result must reach the frame
        // it reaches there.
        useFixedRandomSequence(kScriptedRandomSeed);
        director->setSteppedMode(m_frameTime);
        director->setWaitForWorkers(true);
    } else {
        director->setRealClockMode();
        director->setWaitForWorkers(false);
    }
    if (m_assets->get()) {
        FileUtils::getInstance()->setFileSource(std::make_shared<ApkFileSource>(m_assets));
        FileUtils::getInstance()->setResourceRoot(kApkAssetRoot);
    } else {
        TIN_LOGE(kTag, "no asset reader from the Java host: the shipped files cannot be read");
    }
    tin_android_app_init(nullptr, nullptr);
    Application* app = Application::getRunning();
    if (!app || !app->onLaunch()) {
        TIN_LOGE(kTag, "the game could not start");
        director->end();
        m_failed = true;
        return;
    }
    m_launched = true;
}

bool AndroidGameHost::drawFrame() {
    Director* director = Director::getInstance();
    if (!m_launched) return !m_failed;
    if (director->hasEnded()) return false;
    takeNewSoundPlayer();
    if (m_resumePending) {
        m_resumePending = false;
        enterForeground();
    }
    if (m_holdsSavedContents && !m_paused) {
        // The first frame after the resume in the context of the pause (a
        // new one comes with surfaceCreated first): it survived, and what
        // was read back is not needed. Frames drawn while paused keep it:
        // the view may still draw before it lets the context go.
        GLResource::dropAllSavedContents();
        m_holdsSavedContents = false;
    }
    director->mainLoop();
    if (!director->hasEnded()) return true;
    stopGameThreads();
    return false;
}

bool AndroidGameHost::acceptsInput() const {
    return m_launched && !m_paused && !Director::getInstance()->hasEnded();
}

void AndroidGameHost::touchesBegan(const std::vector<PixelTouch>& touches) {
    // The positions are converted only once the input is accepted, so nothing is asked of the
    // Director's conversion before the launch.
    if (acceptsInput()) Director::getInstance()->getTouchInput()->touchesBegan(toDesign(touches));
}

void AndroidGameHost::touchesMoved(const std::vector<PixelTouch>& touches) {
    if (acceptsInput()) Director::getInstance()->getTouchInput()->touchesMoved(toDesign(touches));
}

void AndroidGameHost::touchesEnded(const std::vector<PixelTouch>& touches) {
    if (acceptsInput()) Director::getInstance()->getTouchInput()->touchesEnded(toDesign(touches));
}

void AndroidGameHost::touchesCancelled(const std::vector<PixelTouch>& touches) {
    if (acceptsInput()) Director::getInstance()->getTouchInput()->touchesCancelled(toDesign(touches));
}

void AndroidGameHost::backKey() {
    // Checked once for the pair: the release is still sent if handling the press ends the game.
    if (!acceptsInput()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard down(KeyCode::Back, true);
    dispatcher->dispatchEvent(&down);
    EventKeyboard up(KeyCode::Back, false);
    dispatcher->dispatchEvent(&up);
}

void AndroidGameHost::pause() {
    if (!m_launched || m_paused || Director::getInstance()->hasEnded()) return;
    m_paused = true;
    m_resumePending = false;
    enterBackground();
    // The context may not come back (many devices drop it on pause).
    GLResource::saveAllBeforeContextLoss();
    m_holdsSavedContents = true;
    TIN_LOGI(kTag, "paused; the progress is written and the GL contents kept");
}

void AndroidGameHost::resume() {
    // A resume without a pause before it, as when an activity first starts, does nothing.
    if (!m_paused) return;
    m_paused = false;
    m_resumePending = true;
}

}  // namespace tin
