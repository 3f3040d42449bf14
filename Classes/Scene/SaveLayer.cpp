/*
 * Runs the save dialog from opening to the answer after a save. init builds the layout, puts the
 * snapshot on the sheet and starts the particles with a timer to stop them. A press on "save"
 * writes the snapshot to a file and hands the storage callback everything it needs by value,
 * because the dialog removes itself right after the press. onExit stops the timer and tells the
 * scene to drop its reference to the dialog.
 */
#include "Scene/SaveLayer.h"

#include <sys/time.h>

#include <algorithm>

#include "AppManager.h"
#include "DeviceServices.h"
#include "Model/GalleryFolder.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Scene/GameScene.h"
#include "Scene/SavedFlight.h"
#include "Scene/SceneLayout.h"
#include "Widget/AudioHelper.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/StorageCommit.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

// Scheduling and unscheduling must use this same key, or onExit would not cancel the pending stop.
const char* const kStopKey = "SaveLayer::stopParticle";
const char* const kParticles = "particle/finish.plist";
const float kPictureFill = 0.95f;
const int kAdLayerOrder = 10;
// Over the dialog (10) while it closes, and over the full-screen ad.
const int kFlightLayerOrder = 12;

// The seconds are widened before the multiplication so that a 32-bit time value cannot overflow.
// 12 s and 345678 µs give 12345.
long long nowInMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

}  // namespace

SaveLayer* SaveLayer::create(tin::Image* image, GameScene* scene) {
    return tin::createAndInit<SaveLayer>(image, scene);
}

bool SaveLayer::init(tin::Image* image, GameScene* scene) {
    if (!tin::Layer::init() || !image || image->isEmpty()) return false;
    setName(kLayerName);
    tin::ui::Widget* root = addLayout(this, kLayoutFile, LayoutFit::CentredDialog);
    if (!root) {
        TIN_LOGE("SaveLayer", "no dialog: %s cannot be read", kLayoutFile);
        return false;
    }
    auto callback = [this](tin::Node* sender, tin::ui::TouchEventType type) { onButton(sender, type); };
    quickButton("close", root, callback);
    quickButton("save", root, callback);
    // Must be set before placePicture, which makes its texture from m_image.
    m_image = image;
    m_scene = scene;
    placePicture(root);
    addParticles();
    scheduleOnce([this](float dt) { stopParticle(dt); }, kParticleTime, kStopKey);
    return true;
}

// The picture keeps its proportions and fills 95 % of the sheet in the
// direction of the tighter fit.
void SaveLayer::placePicture(tin::Node* root) {
    tin::ui::Widget* sheet = tin::ui::seekWidgetByName(root, "paper-3");
    if (tin::ui::Widget* frame = tin::ui::seekWidgetByName(root, "paper")) frame->setLocalZOrder(1);
    tin::Texture2D* texture = tin::Texture2D::createWithImage(m_image.get());
    // Without a sheet or texture the dialog still opens and can save, since saving uses m_image;
    // m_picture stays null and no flight is shown.
    if (!sheet || !texture) return;
    tin::Sprite* picture = tin::Sprite::createWithTexture(texture);
    const tin::Size paper = sheet->getContentSize();
    const tin::Size size = picture->getContentSize();
    // A picture of 800 x 400 on a sheet of 400 x 300 gives min(0.5, 0.75) * 0.95 = 0.475, so it is
    // shown at 380 x 190.
    const float scale = std::min(paper.width / size.width, paper.height / size.height) * kPictureFill;
    picture->setScale(scale);
    picture->setPosition(paper.width / 2, paper.height / 2);
    sheet->addChild(picture, 1);
    m_picture = picture;
}

void SaveLayer::addParticles() {
    m_particle = tin::ParticleSystem::create(kParticles);
    if (!m_particle) return;
    const tin::Size win = quickWinSize();
    m_particle->setPosition(win.width / 2, win.height);
    // A spread of half the width either side of the centre lets particles start anywhere along the
    // top edge.
    m_particle->setPosVar(tin::Vec2(win.width / 2, 0));
    addChild(m_particle);
}

// Reached from the timer and again from onExit, so it has to tolerate a second call as well as a
// missing particle system.
void SaveLayer::stopParticle(float) {
    if (!m_particle) return;
    m_particle->stopSystem();
    m_particle->setVisible(false);
}

void SaveLayer::onExit() {
    stopParticle(0);
    unschedule(kStopKey);
    if (m_scene) m_scene->forgetSaveLayer(this);
    tin::Layer::onExit();
}

// Only a finished touch counts. Any button other than "save" just closes the dialog. Saving comes
// before the removal because it measures the picture while it still hangs in the scene, and the
// removal stays last because it may destroy this layer.
void SaveLayer::onButton(tin::Node* sender, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended || !sender) return;
    const std::string name = sender->getName();
    AudioHelper::getInstance()->playDefaultSound();
    if (name == "save") saveToGallery();
    removeFromParent();
}

// Where the picture on the sheet starts its flight into the gallery button.
SaveLayer::Flight SaveLayer::flightFromSheet() const {
    // Returned as it is, this has no picture or scene, and showSaved then plays only the voice.
    Flight flight;
    if (!m_scene || !m_picture) return flight;
    const tin::Size size = m_picture->getContentSize();
    flight.picture = m_picture->getTexture();
    flight.scene = m_scene;
    flight.from = m_picture->convertToWorldSpace(tin::Vec2(size.width / 2, size.height / 2));
    const tin::Vec2 edge = m_picture->convertToWorldSpace(tin::Vec2(size.width, size.height / 2));
    // Half the picture's width as seen on screen, doubled and divided by its own width, gives the
    // scale including that of every parent. For a width of 800 and a measured half of 190 this is
    // 0.475.
    flight.scale = size.width > 0 ? (edge.x - flight.from.x) * 2 / size.width : 1.0f;
    return flight;
}

// Seen and heard, not only read: the picture flies into the gallery button
// and the character says so. The dialog may be gone by then, and the scene
// too (the flight is then left out).
void SaveLayer::showSaved(const Flight& flight) {
    AudioHelper::getInstance()->playSound(kSavedVoice, false);
    if (!flight.scene || !flight.picture) return;
    // The flight's reference keeps the scene alive but not on screen, so a scene that has been
    // replaced gets no flight.
    if (tin::Director::getInstance()->getRunningScene() != flight.scene.get()) return;
    if (SavedFlight* f = SavedFlight::create(flight.picture.get(), flight.from, flight.scale))
        flight.scene->addChild(f, kFlightLayerOrder);
}

std::string SaveLayer::galleryFileName(const std::string& folder, long long millis) {
    // Two saves within one millisecond must not write over each other.
    std::string path = folder + std::to_string(millis) + ".jpg";
    // If 1000.jpg and 1001.jpg exist, a save at 1000 goes to 1002.jpg.
    while (tin::FileUtils::getInstance()->isFileExist(path))
        path = folder + std::to_string(++millis) + ".jpg";
    return path;
}

void SaveLayer::saveToGallery() {
    DeviceServices* device = DeviceServices::getInstance();
    const std::string folder = GalleryFolder::path();
    if (!tin::FileUtils::getInstance()->isDirectoryExist(folder)) {
        PackManager::createDirectory(folder.c_str());
        TIN_LOGI("ZK:", "android writeable path: %s", folder.c_str());
    }
    const std::string path = galleryFileName(folder, nowInMillis());
    TIN_LOGI("ZK:", "%s", path.c_str());
    if (m_image->saveToFile(path, false)) {
        // Said only once the picture is kept: where the platform stores the
        // folder later (the browser), a reload before that would lose it.
        const Flight flight = flightFromSheet();
        // The callback may run after the dialog has gone, so it captures the flight and path by
        // value and not `this`; showSaved is static for the same reason. The flight's references
        // keep the texture and scene alive until then.
        tin::whenStored([flight, path](bool stored, const std::string& reason) {
            if (!stored) TIN_LOGE("ZK:", "%s is not kept: %s", path.c_str(), reason.c_str());
            DeviceServices::getInstance()->makeToast(stored ? kSavedToast : kFailedToast);
            if (stored) showSaved(flight);
        });
    } else {
        device->makeToast(kFailedToast);
    }
    device->refreshDCIM(path);
    AppManager::getInstance()->requestFullScreenAd(m_scene, kAdLayerOrder);
}
