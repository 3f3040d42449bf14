/*
 * Builds the loading cover and moves it one way through three states: Loading, Ready, Emptied.
 * init() places the pictures and starts the dots' endless action on the layer itself;
 * setVisibleFalse() stops that action and adds the tap prompt; the tap then runs onTouch(), which
 * starts the introduction, drops the children and calls the owner back. The state checks make
 * repeated calls and taps harmless, and the member pointers to children are plain ones, cleared
 * when the children go.
 */
#include "LoadingLayer.h"

#include <string>

#include "Scene/SceneLayout.h"
#include "Widget/TalkManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kTag = "loading";
constexpr float kDotInterval = 0.5f;
constexpr float kPulseTime = 0.5f;
constexpr float kPulseScale = 1.1f;
const tin::Vec2 kDotsOffset(102, 0);
const tin::Vec2 kTapToStartOffset(45, -30);

// A sprite of `file`; an empty one (the reason is logged) when the picture
// cannot be loaded, so the cover still works without it.
tin::Sprite* spriteOf(const std::string& file) {
    tin::Sprite* sprite = tin::Sprite::create(file);
    return sprite ? sprite : tin::Sprite::create();
}

}  // namespace

LoadingLayer* LoadingLayer::create() {
    return tin::createAndInit<LoadingLayer>();
}

bool LoadingLayer::init() {
    if (!Layer::init()) return false;
    const tin::Size win = tin::Director::getInstance()->getWinSize();
    tin::Vec2 anchor(win.width * 0.5f, win.height * 0.5f);
    // The cover's picture and tap area are centred on the window and fill it;
    // the loading picture keeps its place in the centred design area.
    m_root = addLayout(this, kLayoutFile, LayoutFit::CentreDesignArea);
    if (m_root) {
        if (tin::ui::Widget* loading = tin::ui::seekWidgetByName(m_root, "loading")) {
            // The widget's position is relative to its parent, so it is taken through world space
            // before it serves as a position in this layer.
            anchor = loading->getParent()->convertToWorldSpace(loading->getPosition());
        } else {
            TIN_LOGE(kTag, "\"%s\" has no widget \"loading\"; the loading picture goes to the centre",
                     kLayoutFile);
        }
    } else {
        TIN_LOGE(kTag, "no cover layout \"%s\"; the loading picture goes to the centre", kLayoutFile);
    }
    m_loadingSprite = spriteOf("loading/loading.png");
    m_loadingSprite->setPosition(anchor);
    addChild(m_loadingSprite);

    m_prompt = tin::ui::ImageView::create("loading/prompt.png");
    m_prompt->setPosition(tin::Vec2(win.width * 0.5f, win.height * 0.59f));
    addChild(m_prompt);

    buildDots();
    return true;
}

void LoadingLayer::buildDots() {
    m_point4 = spriteOf("loading/point_4.png");
    m_point5 = spriteOf("loading/point_5.png");
    m_point6 = spriteOf("loading/point_6.png");
    m_point7 = spriteOf("loading/point_7.png");
    // The four pictures share one position, 102 units right of the loading picture's, so init()
    // must have made m_loadingSprite first.
    const tin::Vec2 at = m_loadingSprite->getPosition() + kDotsOffset;
    for (tin::Sprite* point : {m_point4, m_point5, m_point6, m_point7}) {
        point->setPosition(at);
        addChild(point);
    }
    // m_point4 stays out of the list: it is visible for the whole of Loading, while the cycle
    // shows and hides the other three.
    m_dots = {m_point5, m_point6, m_point7};
    for (tin::Sprite* dot : m_dots) dot->setVisible(false);

    // Each step waits before it acts: the dots appear at 0.5, 1.0 and 1.5 s, all are hidden at 2.0
    // s, and the next round starts.
    m_dotsAction = runAction(tin::RepeatForever::create(
        tin::Sequence::create(setVisibleTrue(kDotInterval, m_point5), setVisibleTrue(kDotInterval, m_point6),
                              setVisibleTrue(kDotInterval, m_point7), setVisibleFalse(kDotInterval))));
}

tin::ActionInterval* LoadingLayer::setVisibleTrue(float delay, tin::Sprite* sprite) {
    return tin::Sequence::create(tin::DelayTime::create(delay),
                                 tin::CallFunc::create([sprite] { sprite->setVisible(true); }));
}

tin::ActionInterval* LoadingLayer::setVisibleFalse(float delay) {
    return tin::Sequence::create(tin::DelayTime::create(delay), tin::CallFunc::create([this] {
                                     for (tin::Sprite* dot : m_dots) dot->setVisible(false);
                                 }));
}

// Unlike the overload with a delay, which only builds an action, this one changes the state; a
// second call returns at once.
void LoadingLayer::setVisibleFalse() {
    if (m_state != State::Loading) return;
    m_state = State::Ready;
    auto handler = [this](tin::Node* sender, tin::ui::TouchEventType type) { onTouch(sender, type); };
    if (m_root) m_root->addTouchEventListener(handler);
    // The action must stop before the dots are hidden, or its next step would show one again. It
    // also holds bare sprite pointers, so it has to end before onTouch() removes the sprites.
    if (m_dotsAction) stopAction(m_dotsAction);
    m_dotsAction = nullptr;
    m_point4->setVisible(false);
    m_loadingSprite->setVisible(false);
    for (tin::Sprite* dot : m_dots) dot->setVisible(false);

    m_tapToStart = tin::ui::ImageView::create("loading/guide_taptostart.png");
    // The loading picture is hidden but still a child, so its position can still be used here.
    m_tapToStart->setPosition(m_loadingSprite->getPosition() + kTapToStartOffset);
    m_tapToStart->setTouchEnabled(true);
    m_tapToStart->addTouchEventListener(handler);
    addChild(m_tapToStart);
    m_tapToStart->runAction(tin::RepeatForever::create(tin::Sequence::create(
        tin::ScaleTo::create(kPulseTime, kPulseScale), tin::ScaleTo::create(kPulseTime, 1.0f))));
}

void LoadingLayer::onTouch(tin::Node*, tin::ui::TouchEventType type) {
    if (type != tin::ui::TouchEventType::Ended || m_state != State::Ready) return;
    // Set first, so that a second touch ending on the root or the prompt finds the state changed
    // and does nothing.
    m_state = State::Emptied;
    TalkManager::getTalkManger()->initIntro(m_armature);
    // The widget whose touch this is may be among the children: they stay
    // alive until the end of the frame, out of the tree.
    for (tin::Node* child : getChildren()) {
        child->retain();
        child->autorelease();
    }
    removeAllChildrenWithCleanup(true);
    m_dots.clear();
    m_point4 = m_point5 = m_point6 = m_point7 = nullptr;
    m_loadingSprite = nullptr;
    m_prompt = nullptr;
    m_root = nullptr;
    m_tapToStart = nullptr;
    // Called last, when the layer is already empty and its pointers are cleared.
    if (m_onStarted) m_onStarted();
}
