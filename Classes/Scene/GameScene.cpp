/*
 * Builds the colouring scene, loads it in steps and routes its touches. init puts up the backdrop,
 * controls and loading cover, then queues four steps: canvas, controls, pens and finishing. The
 * last step creates the touch modes before it starts listening, so no touch meets modes that do
 * not exist yet. From then on touches pass through the gesture filter to the current mode, and a
 * finished gesture closes an undo step and asks for a save.
 */
#include "Scene/GameScene.h"

#include "Model/PictureProgress.h"
#include "Model/TNBrushManager.h"
#include "Model/TNPackManager.h"
#include "Model/TNUtils.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/SaveLayer.h"
#include "Scene/SceneLayout.h"
#include "Widget/TalkManager.h"
#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Widget.h"

GameScene* GameScene::create(int packIndex, int pictureIndex) {
    return tin::createAndInit<GameScene>(packIndex, pictureIndex);
}

GameScene::GameScene() = default;

// Textures are dropped by path, and an empty path means none was recorded. The release balances
// the retain in setParticle.
GameScene::~GameScene() {
    TalkManager::getTalkManger()->clear();
    tin::TextureCache* textures = tin::TextureCache::getInstance();
    if (!m_picturePath.empty()) textures->removeTextureForKey(m_picturePath);
    if (!m_historyPicturePath.empty()) textures->removeTextureForKey(m_historyPicturePath);
    getEventDispatcher()->removeEventListenersForTarget(this);
    if (m_particle) m_particle->release();
    BrushManager::getInstance()->clear();
}

void GameScene::setParticle(tin::ParticleSystem* particle) {
    // The new particle is retained before the old one is released, so passing the one already held
    // cannot destroy it. Null just lets the old one go.
    if (particle) particle->retain();
    if (m_particle) m_particle->release();
    m_particle = particle;
}

bool GameScene::init(int packIndex, int pictureIndex) {
    if (!tin::Scene::init()) return false;
    m_packIndex = packIndex;
    m_pictureIndex = pictureIndex;
    if (!isPictureOnDisk()) return false;
    // Must come before the loading steps, the first of which reads the saved progress.
    PictureProgress(packIndex, pictureIndex).settle();  // a save cut short is finished or undone
    addBackdrop();
    addUserInterface();
    // The callback starts the touch guard, so the tap that dismisses the cover does not become a
    // dot on the picture.
    m_loading.cover(this, [this] { getGesture().guardFrom(now()); });
    addDecorations();
    runAction(tin::Sequence::create(createLoadingAction(1), createLoadingAction(2), createLoadingAction(3),
                                    createLoadingAction(4)));
    return true;
}

// A picture deleted from the device (or never downloaded) would open as a
// sheet that paints nothing: the scene is not made, and whoever asked for it
// stays where it is.
bool GameScene::isPictureOnDisk() const {
    PackManager* packs = PackManager::getInstance();
    // Pack numbers start at 1 here while the info list starts at 0: pack 1 is entry 0. filePath
    // below takes the number unshifted.
    const PackInfo* pack = packs->getPackInfo(m_packIndex - 1);
    const std::string picture = packs->filePath(m_packIndex, m_pictureIndex, pack && pack->picturesWritable(),
                                                PackManager::kPictureRole);
    if (!tin::FileUtils::getInstance()->fullPathForFilename(picture).empty()) return true;
    TIN_LOGE("GameScene", "picture %s is not on the device: the colouring scene is not made",
             picture.c_str());
    return false;
}

// The picture's white paper, under the canvas, laid out for the reference
// area of 1136 x 768 around the window's centre.
void GameScene::addBackdrop() {
    const tin::Vec2 centre = Utils::getInstance()->getScreenCenter();
    const float height = quickWinHeight();
    tin::LayerColor* backdrop = tin::LayerColor::create(tin::Color4B::WHITE, kBackdropWidth, height);
    // Across, the offset is 182 - 386 = -204, so the 772 wide sheet ends 568 right of the centre,
    // the reference area's right edge. Upwards, a 768 high window gives 39 - 384 = -345, half of
    // the paper's 690 below the centre.
    backdrop->setPosition(centre.x + (kReferenceWidth - kBackdropWidth) / 2 - kBackdropWidth / 2,
                          centre.y + (kReferenceHeight - kBackdropHeight) / 2 - height / 2);
    addChild(backdrop, 0);
    m_backdrop = backdrop;
}

void GameScene::addUserInterface() {
    m_uiRoot = addLayout(this, kLayoutFile, LayoutFit::FromLowerLeft, 2);
    if (!m_uiRoot) TIN_LOGE("GameScene", "no controls: %s cannot be read", kLayoutFile);
}

tin::FiniteTimeAction* GameScene::createLoadingAction(int step) {
    // The step number is captured by value, as the callback runs after this method has returned.
    return tin::Sequence::create(tin::CallFunc::create([this, step] { onProgress(step); }),
                                 tin::DelayTime::create(0.0f));
}

void GameScene::onProgress(int step) {
    switch (step) {
        case 1:
            setupScribble();
            break;
        case 2:
            loadControls();
            break;
        case 3:
            loadPens();
            break;
        case 4:
            finishLoading();
            break;
        default:
            break;
    }
}

void GameScene::finishLoading() {
    // Runs after the first three steps, since the history needs the canvas and colourPens needs
    // the pens. The touch modes are created before the listeners that feed them.
    startHistory();
    m_pens.colourPens();
    addSparkle();
    createModes();
    listenToTouches();
    countCompletion();
    // The opening choice goes through the same path as a tap: a node outside the scene lends its
    // name to onButton.
    tin::Node* pen = tin::Node::create();
    pen->setName("2");
    onButton(pen, tin::ui::TouchEventType::Ended);
    schedule([this](float dt) { pushPensHandsOn(dt); }, "GameScene::pushPensHandsOn");
}

void GameScene::addSparkle() {
    static const char* const kSparkles[] = {"particle/paint_flower.plist", "particle/paint_heart.plist",
                                            "particle/paint_star.plist"};
    // The bounds are the first and last index of the table, so they must change with its length.
    tin::ParticleSystem* sparkle = tin::ParticleSystem::create(kSparkles[quickRandom(0, 2)]);
    if (!sparkle) return;
    setParticle(sparkle);
    // Stopped before it is added, so nothing sparkles until painting starts it.
    sparkle->stopSystem();
    addChild(sparkle, 3);
}

void GameScene::createModes() {
    m_touch.create(this);
    switchMode(BaseMode::ModeNone);
}

void GameScene::listenToTouches() {
    auto* listener = tin::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<tin::Touch*>& t, tin::Event* e) {
        onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [this](const std::vector<tin::Touch*>& t, tin::Event* e) {
        onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [this](const std::vector<tin::Touch*>& t, tin::Event* e) {
        onTouchesEnded(t, e);
    };
    listener->onTouchesCancelled = [this](const std::vector<tin::Touch*>& t, tin::Event* e) {
        onTouchesCancelled(t, e);
    };
    // Registered against this scene, which is what lets the destructor remove both listeners by
    // target.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // The device's back key does what the back control does.
    auto* keys = tin::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](tin::KeyCode key, tin::Event*) {
        if (key != tin::KeyCode::Back) return;
        tin::Node* back = tin::Node::create();
        back->setName("back");
        onButton(back, tin::ui::TouchEventType::Ended);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Loading ends when both the last loading step and the segmentation have
// reported, in either order.
void GameScene::countCompletion() {
    if (m_loading.complete()) prepareThumbnailSoon();
}

// Progress reports are ignored; only the end of the segmentation counts towards loading.
void GameScene::loadPercent(ScribbleLineFrameNode*, float) {}

void GameScene::loadEnded(ScribbleLineFrameNode*) {
    countCompletion();
}

// The modes see only the scene's own fingers: a finger that came down on a
// dialog, in the scene before, or right after a dialog closed is not theirs.
void GameScene::onTouchesBegan(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    // Ownership is decided once, when the finger comes down. The later events only look up fingers
    // taken here, so a refused finger stays ignored until it lifts.
    const std::vector<tin::Touch*> taken = getGesture().take(touches, now());
    if (!taken.empty()) m_touch.began(taken, event);
}

void GameScene::onTouchesMoved(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    const std::vector<tin::Touch*> own = getGesture().known(touches);
    if (!own.empty()) m_touch.moved(own, event);
}

void GameScene::onTouchesEnded(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    // Looked up before forget, which drops these fingers from the gesture; the other way round the
    // mode would never hear that its stroke ended.
    const std::vector<tin::Touch*> own = getGesture().known(touches);
    getGesture().forget(touches);
    if (own.empty()) return;
    m_touch.ended(own, event);
    // Until the picture is idle the step stays open, so what several fingers did in one gesture is
    // undone together.
    if (!isIdle()) return;
    m_steps.closeStep();
    saveSoon();
}

void GameScene::onTouchesCancelled(const std::vector<tin::Touch*>& touches, tin::Event* event) {
    const std::vector<tin::Touch*> own = getGesture().known(touches);
    getGesture().forget(touches);
    if (own.empty()) return;
    // A cancelled touch still closes its step and asks for a save, because what was painted before
    // the cancel may remain on the canvas.
    m_touch.cancelled(own, event);
    if (!isIdle()) return;
    m_steps.closeStep();
    saveSoon();
}

void GameScene::removeChild(tin::Node* child, bool cleanup) {
    // A dialog going: the child's next taps are still meant for its button.
    if (child && child != m_colouringLayer && dynamic_cast<tin::Layer*>(child) && child->getParent() == this)
        getGesture().guardFrom(now());
    tin::Scene::removeChild(child, cleanup);
}

void GameScene::forgetSaveLayer(SaveLayer* layer) {
    // Compared first, so a late call from an earlier dialog does not clear the pointer to a newer
    // one.
    if (m_saveLayer == layer) m_saveLayer = nullptr;
}
