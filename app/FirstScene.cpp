// The engine showcase: colour layers, sprites, actions (a Bezier path, a page
// turn with the orbit camera), a clipping node, and touches (a button that
// swallows its taps, sparkles wherever a finger goes, a pinch that scales the
// card, the back key that quits).
#include "FirstScene.h"

#include <algorithm>

#include "ShowcaseArt.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace tin;

namespace {

const Color4B kSky(112, 186, 236, 255);
const Color4B kDusk(250, 206, 150, 255);
const Color4B kGround(96, 176, 88, 255);

// Builds its whole content once in init(); afterwards actions and touch listeners drive it. The
// node pointers it keeps are plain ones to its own children, which stay alive as long as the scene
// holds them.
class ShowcaseScene : public Scene {
public:
    bool init() override;

private:
    void addSky();
    void addSun();
    void addButton();
    void addCard();
    void addPorthole();
    void addTouches();
    void sparkle(const Vec2& at, float size);
    void pinch(const std::vector<Touch*>& touches);

    // The layer's present colour is also the button's only record of whether it is day or dusk.
    LayerColor* m_sky = nullptr;
    Node* m_card = nullptr;
    Size m_win;
};

bool ShowcaseScene::init() {
    if (!Scene::init()) return false;
    // Read before the add methods, which place their nodes by fractions of this size.
    m_win = Director::getInstance()->getWinSize();
    // The order of these calls does not decide what covers what, since each node gets its own z
    // order: sky -10, ground -5, sun -1, card 1, porthole 2, button 5, sparkles 10.
    addSky();
    addSun();
    addCard();
    addPorthole();
    addButton();
    addTouches();
    return true;
}

void ShowcaseScene::addSky() {
    m_sky = LayerColor::create(kSky);
    addChild(m_sky, -10);
    addChild(LayerColor::create(kGround, m_win.width, 110), -5);
}

void ShowcaseScene::addSun() {
    Sprite* sun = Sprite::createWithTexture(discTexture(90, Color4B(255, 214, 64, 255)));
    sun->setPosition(m_win.width * 0.12f, m_win.height * 0.78f);
    addChild(sun, -1);
    // The points are offsets from the sun's position, so the reversed path brings it back to where
    // it started and the endless loop does not drift. One round takes 8 seconds.
    BezierConfig arc{Vec2(m_win.width * 0.15f, 70), Vec2(m_win.width * 0.45f, 70),
                     Vec2(m_win.width * 0.6f, 0)};
    BezierBy* across = BezierBy::create(4.0f, arc);
    sun->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(across, 2.0f), EaseInOut::create(across->reverse(), 2.0f))));
}

void ShowcaseScene::addButton() {
    Sprite* button = Sprite::createWithTexture(tileTexture(96, Color4B(240, 128, 48, 255)));
    button->setPosition(90, 60);
    addChild(button, 5);
    auto* listener = EventListenerTouchOneByOne::create();
    // Keeps a tap on the button from also reaching the scene's own listener, which would add a
    // sparkle. Touches that miss are refused in onTouchBegan and pass on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](Touch* touch, Event*) {
        // In the button's own space the bounds are 0 to its content size, whatever its position or
        // scale.
        Vec2 p = button->convertTouchToNodeSpace(touch);
        Size s = button->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        button->setScale(0.9f);
        return true;
    };
    // Runs for a touch that began on the button, wherever it is lifted.
    listener->onTouchEnded = [this, button](Touch*, Event*) {
        button->setScale(1.0f);
        Color3B now = m_sky->getColor();
        // Compared without alpha, as getColor() returns three channels. Any colour other than the
        // sky's leads back to the sky's.
        m_sky->setColor(now == Color3B(kSky.r, kSky.g, kSky.b) ? Color3B(kDusk.r, kDusk.g, kDusk.b)
                                                               : Color3B(kSky.r, kSky.g, kSky.b));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
}

void ShowcaseScene::addCard() {
    m_card = Node::create();
    m_card->setContentSize(Size(240, 160));
    // Pinching and turning both work about the anchor, so the centre keeps the card in place. The
    // badge at (120, 80) sits on that same point.
    m_card->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_card->setPosition(m_win.width * 0.45f, m_win.height * 0.45f);
    addChild(m_card, 1);
    m_card->addChild(LayerColor::create(Color4B(250, 250, 245, 255), 240, 160));
    Sprite* badge = Sprite::createWithTexture(tileTexture(80, Color4B(120, 90, 220, 255)));
    badge->setPosition(120, 80);
    m_card->addChild(badge);
    // A page turn through the spine at the card's centre, then a rest.
    m_card->runAction(RepeatForever::create(
        Sequence::create(OrbitCamera::create(1.2f, 0.3f, 0, 0, 360, 0, 0), DelayTime::create(2.0f))));
}

void ShowcaseScene::addPorthole() {
    Sprite* stencil = Sprite::createWithTexture(discTexture(170, Color4B(255, 255, 255, 255)));
    ClippingNode* porthole = ClippingNode::create(stencil);
    // Only stencil pixels with alpha above 0.5 let the stripes through, so the opening follows the
    // opaque part of the picture and not its full rectangle.
    porthole->setAlphaThreshold(0.5f);
    porthole->setPosition(m_win.width * 0.82f, m_win.height * 0.55f);
    addChild(porthole, 2);
    Node* stripes = Node::create();
    for (int i = 0; i < 8; ++i) {
        Color4B c = i % 2 ? Color4B(40, 60, 140, 255) : Color4B(230, 240, 255, 255);
        LayerColor* band = LayerColor::create(c, 40, 200);
        // Eight bands of 40 reach from -170 to 150. Shifted by the full 80 they reach from -90 to
        // 230, so an opening 170 wide around 0, from -85 to 85, stays covered throughout.
        band->setPosition(-170 + i * 40.0f, -100);
        stripes->addChild(band);
    }
    porthole->addChild(stripes);
    // Two bands make one period of 80, so jumping back to zero after the move shows the same
    // picture and the stripes seem to run on forever. Changing the band width means changing the
    // move as well.
    stripes->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.0f, Vec2(80, 0)), Place::create(Vec2::ZERO))));
}

void ShowcaseScene::addTouches() {
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) sparkle(t->getLocation(), 48);
    };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) {
        // Two or more moving touches scale the card and leave no sparkles.
        if (touches.size() >= 2) {
            pinch(touches);
            return;
        }
        // Movements of 4 units or less are passed over, so a finger that barely trembles does not
        // leave a trail.
        for (Touch* t : touches)
            if (t->getLocation().distance(t->getPreviousLocation()) > 4) sparkle(t->getLocation(), 20);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::Back) Director::getInstance()->end();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ShowcaseScene::sparkle(const Vec2& at, float size) {
    Sprite* star = Sprite::createWithTexture(discTexture(64, Color4B(255, 255, 255, 255)));
    // The disc is white so that the tint shows unchanged. The position picks the colour: at (250,
    // 200) green is 120 + 10 and blue is 80 + 40, giving (255, 130, 120).
    star->setColor(Color3B(255, 120 + (static_cast<int>(at.x) % 120), 80 + (static_cast<int>(at.y) % 160)));
    star->setPosition(at);
    // Starts at 0.3 of its final scale: for size 48 it grows from 0.225 to 0.75 while fading.
    // RemoveSelf then takes it out after half a second, or every touch would leave an invisible
    // node behind.
    star->setScale(size / 64 * 0.3f);
    addChild(star, 10);
    star->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.5f, size / 64), FadeOut::create(0.5f)),
                                     RemoveSelf::create()));
}

// Needs at least two touches, which the caller checks; further ones are ignored.
void ShowcaseScene::pinch(const std::vector<Touch*>& touches) {
    Touch* a = touches[0];
    Touch* b = touches[1];
    float before = a->getPreviousLocation().distance(b->getPreviousLocation());
    float now = a->getLocation().distance(b->getLocation());
    // Fingers that were almost on one point would make the ratio below enormous, or divide by
    // zero.
    if (before < 1) return;
    // Each event multiplies the scale by the change since the previous one: from 100 to 110 apart,
    // a scale of 1 becomes 1.1. The limits keep the card between half and two and a half times its
    // size.
    m_card->setScale(std::clamp(m_card->getScale() * now / before, 0.5f, 2.5f));
}

}  // namespace

// The scene class is local to this source, so callers get it through this function as a plain
// Scene.
Scene* createFirstScene() {
    return createAndInit<ShowcaseScene>();
}
