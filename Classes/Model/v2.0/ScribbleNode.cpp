/*
 * Holds a painting in an off-screen target and routes paint calls to the single painter it owns.
 * The painter exists from construction, so brush settings can be made early, but painting and
 * resetting use m_canvas unchecked and need a successful init first. Stamp sprites are converted
 * to canvas coordinates and drawn here; strokes go to the painter with their world points and the
 * canvas. Sprite stamps and resets add to the painter's dirty area, which is how a caller learns
 * what changed.
 */
#include "ScribbleNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

ScribbleNode* ScribbleNode::create(const tin::Size& size) {
    return tin::createAndInit<ScribbleNode>(size);
}

ScribbleNode::ScribbleNode() : ScribbleNode(new Scribble(tin::Sprite::create())) {}

// Takes ownership: the destructor deletes the painter, so it must come from new and belong to no
// other node.
ScribbleNode::ScribbleNode(Scribble* painter) : m_scribble(painter) {
    m_scribble->setBrushShader();
    m_scribble->setBrushType(Scribble::BrushTypeNormal);
    m_scribble->setTargetSolid(true, 1.0f);
}

// Gives back the references taken by init and addTarget; the canvas's place in the child list is a
// separate one.
ScribbleNode::~ScribbleNode() {
    delete m_scribble;
    tin::safeRelease(m_canvas);
    for (auto& entry : m_targets) entry.second->release();
    m_targets.clear();
}

bool ScribbleNode::init(const tin::Size& size) {
    if (!tin::Node::init()) return false;
    m_canvasSize = size;
    // Fractions are cut off here but kept in m_canvasSize: a width of 100.5 makes a target 100
    // pixels wide, while bounds checks still use 100.5.
    m_canvas = tin::RenderTextureNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_canvas) return false;
    m_canvas->retain();
    addChild(m_canvas);
    setContentSize(size);
    return true;
}

// The sprite does the conversion, not this node, because canvas coordinates start at the sprite's
// bottom-left corner.
tin::Vec2 ScribbleNode::toCanvas(const tin::Vec2& worldPoint) const {
    return m_canvas->getSprite()->convertToNodeSpace(worldPoint);
}

// A scale within 0.001 of 1 uses the cached image as it is; any other renders a resized copy into
// a new target on every call. On failure both the brush and its type stay as they were.
bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type, float scale) {
    TIN_LOG("Warning: Dot use this function frequently");
    if (path.empty()) return false;
    tin::Texture2D* texture = nullptr;
    if (std::fabs(scale - 1.0f) > 0.001f) {
        tin::Sprite* image = tin::Sprite::create(path);
        // A size that truncates to zero counts as a failure: 3 pixels at scale 0.3 give 0.9, hence
        // 0, and no target is made.
        const int w = image ? static_cast<int>(image->getContentSize().width * scale) : 0;
        const int h = image ? static_cast<int>(image->getContentSize().height * scale) : 0;
        tin::RenderTextureNode* target =
            w > 0 && h > 0
                ? tin::RenderTextureNode::create(w, h, tin::RenderTexture::DepthStencil::Depth24Stencil8)
                : nullptr;
        if (target) {
            target->getTexture()->setAliasTexParameters();
            image->setScale(scale);
            // The content size ignores the sprite's scale, so it is multiplied in again to find
            // the centre: 64 pixels at 0.5 fill a 32-pixel target and sit at 16.
            image->setPosition(tin::Vec2(image->getContentSize().width * scale / 2,
                                         image->getContentSize().height * scale / 2));
            // Drawn upside down into the target, whose rows run bottom-up, so
            // that the brush reads the image top row first like any image.
            image->setFlippedY(true);
            target->drawNow(image);
            texture = target->getTexture();
        }
    } else {
        texture = tin::TextureCache::getInstance()->addImage(path);
    }
    if (!texture) {
        TIN_LOG("brush is null");
        return false;
    }
    m_scribble->setBrush(texture);
    m_scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    m_scribble->setBrushType(type);
    return true;
}

void ScribbleNode::setAntiAliasingBrush(bool on) {
    m_scribble->setAntiAliasingBrush(on);
}

bool ScribbleNode::setBrushSolid(bool solid, float rate) {
    m_scribble->setTargetSolid(solid, rate);
    return true;
}

void ScribbleNode::setBrushAlphaTestValue(float value) {
    m_scribble->setBrushAlphaTestValue(value);
}
void ScribbleNode::setDensity(float density) {
    m_scribble->setDensity(density);
}
void ScribbleNode::setSolid(bool solid) {
    m_scribble->setSolid(solid);
}
void ScribbleNode::setStepMin(float step) {
    m_scribble->setStepMin(step);
}
void ScribbleNode::setStepMax(float step) {
    m_scribble->setStepMax(step);
}
void ScribbleNode::setOpacity(float opacity) {
    m_scribble->setOpacity(opacity);
}

// A path already cached succeeds at once and the position is ignored; only a first load uses it.
// The map stores plain pointers, so each sprite is retained until the destructor releases it.
bool ScribbleNode::addTarget(const std::string& path, const tin::Vec2& position) {
    if (m_targets.count(path)) return true;
    tin::Sprite* sprite = tin::Sprite::create(path);
    if (!sprite) {
        TIN_LOGE("ScribbleNode", "cannot load the target image %s", path.c_str());
        return false;
    }
    sprite->setPosition(position);
    sprite->retain();
    m_targets[path] = sprite;
    return true;
}

bool ScribbleNode::addTarget(const std::string& path) {
    return addTarget(path, tin::Vec2(m_canvasSize.width / 2, m_canvasSize.height / 2));
}

bool ScribbleNode::useTarget(const std::string& path, const tin::Vec2& position) {
    if (!addTarget(path, position)) return false;
    tin::Sprite* sprite = m_targets[path];
    // Needed for a cached sprite, which addTarget leaves where it was.
    sprite->setPosition(position);
    m_scribble->setTarget(sprite);
    return true;
}

// Centres the sprite only when this call loads it. After a use at (10, 20), the same path stays at
// (10, 20).
bool ScribbleNode::useTarget(const std::string& path) {
    if (!addTarget(path)) return false;
    m_scribble->setTarget(m_targets[path]);
    return true;
}

bool ScribbleNode::useTarget(tin::Sprite* sprite, const tin::Vec2& position) {
    if (sprite) sprite->setPosition(position);
    m_scribble->setTarget(sprite);
    return true;
}

bool ScribbleNode::useTarget(tin::Sprite* sprite) {
    m_scribble->setTarget(sprite);
    return true;
}

// Also undoes any fade or tint on the canvas sprite, which would otherwise colour the next
// painting. The whole canvas counts as dirty, since every pixel may have changed.
bool ScribbleNode::resetCanvas() {
    m_canvas->getSprite()->setOpacity(255);
    m_canvas->getSprite()->setColor(tin::Color3B::WHITE);
    m_canvas->clear(0, 0, 0, 0);
    m_scribble->getDirtyArea().add(tin::Rect(0, 0, m_canvasSize.width, m_canvasSize.height));
    return true;
}

// The point alone decides whether the stamp is drawn: on a canvas 100 wide, a 20-wide centred
// stamp at 105 is skipped although its edge would reach in, while one at 95 is drawn and its box
// runs to 105. The position is set before the box is taken, because the box follows it.
void ScribbleNode::paint(tin::Sprite* sprite, const tin::Vec2& point) {
    if (!sprite) return;
    const tin::Vec2 q = toCanvas(point);
    sprite->setPosition(q);
    if (!tin::Rect(0, 0, m_canvasSize.width, m_canvasSize.height).containsPoint(q)) return;
    m_scribble->getDirtyArea().add(sprite->getBoundingBox());
    m_canvas->drawNow(sprite);
}

void ScribbleNode::paint(const tin::Vec2& point) {
    m_scribble->paint(nullptr, m_canvas, point);
}

void ScribbleNode::paint(const tin::Vec2& from, const tin::Vec2& to) {
    m_scribble->paint(nullptr, m_canvas, from, to);
}

void ScribbleNode::paint(const std::vector<tin::Vec2>& points) {
    m_scribble->paint(nullptr, m_canvas, points);
}
