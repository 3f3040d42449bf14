/*
 * Connects a canvas node to a region-masked painter. Colour source, pattern colour and tolerance
 * go straight through to the painter. setPattern() loads one file twice, as the sprite the painter
 * masks with and as a decoded image kept for getPatternImage(). Until it succeeds, canStamp() is
 * false and strokes leave no paint.
 */
#include "ScribblePatternNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

ScribblePatternNode* ScribblePatternNode::create(const tin::Size& size) {
    return tin::createAndInit<ScribblePatternNode>(size);
}

// The base is handed a ScribblePattern here, which is what makes the static_cast in getScribble()
// valid.
ScribblePatternNode::ScribblePatternNode()
    : ScribblePatternNode(new ScribblePattern(tin::Sprite::create())) {}

ScribblePatternNode::ScribblePatternNode(ScribblePattern* painter) : ScribbleNode(painter) {}

ScribblePatternNode::~ScribblePatternNode() {
    tin::safeRelease(m_patternImage);
}

bool ScribblePatternNode::init(const tin::Size& size) {
    if (!ScribbleNode::init(size)) return false;
    getCanvas()->getSprite()->setBlendFunc(tin::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

void ScribblePatternNode::setDefaultColor(const tin::Color4F& colour) {
    getCanvas()->clear(colour.r, colour.g, colour.b, colour.a);
}

bool ScribblePatternNode::useTarget(const tin::Color4F& colour) {
    getScribble()->setTarget(colour);
    return true;
}

bool ScribblePatternNode::useTarget(tin::Sprite* sprite) {
    getScribble()->setTarget(sprite);
    return true;
}

bool ScribblePatternNode::setPatternColor(const tin::Color4F& colour) {
    getScribble()->setPatternColor(colour);
    return true;
}

void ScribblePatternNode::setTolerance(float tolerance) {
    getScribble()->setTolerance(tolerance);
}

bool ScribblePatternNode::setPattern(const std::string& path, const tin::Vec2& position) {
    tin::Sprite* sprite = tin::Sprite::create(path);
    tin::Image* image = new tin::Image();
    const std::string full = tin::FileUtils::getInstance()->fullPathForFilename(path);
    if (!sprite || full.empty() || !image->initWithFile(full)) {
        TIN_LOGE("ScribblePatternNode", "cannot load the region map %s", path.c_str());
        image->release();
        // Dropping the map turns canStamp() false, so strokes are not masked by the previous
        // picture's regions.
        getScribble()->setPattern(nullptr);
        return false;
    }
    // The shader compares map colours with the pattern colour; linear filtering would blend
    // borders, turning neighbouring reds 10 and 250 into 130, which matches neither.
    sprite->getTexture()->setFilter(tin::Texture2D::Filter::Nearest);
    sprite->setPosition(position);
    getScribble()->setPattern(sprite);
    // The member takes over the reference from new, and the destructor releases it.
    tin::safeRelease(m_patternImage);
    m_patternImage = image;
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path) {
    return setPattern(path, tin::Vec2(getCanvasSize().width / 2, getCanvasSize().height / 2));
}
