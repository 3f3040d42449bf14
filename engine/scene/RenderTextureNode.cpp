/*
 * Pairs an off-screen target with a child sprite that shows its texture. initWithSize makes both
 * and must have succeeded before the forwarding methods are called, since they use m_target
 * without a check. Drawing a node goes through drawIntoTarget, which begins the target, lets a
 * visit queue the node's commands, ends the target and then has the renderer run the queue.
 */
#include "engine/scene/RenderTextureNode.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Sprite.h"

namespace tin {

RenderTextureNode* RenderTextureNode::create(int width, int height,
                                             RenderTexture::DepthStencil depthStencil) {
    return createInitialised<RenderTextureNode>(
        [&](RenderTextureNode* node) { return node->initWithSize(width, height, depthStencil); });
}

bool RenderTextureNode::initWithSize(int width, int height, RenderTexture::DepthStencil depthStencil) {
    if (!Node::init()) return false;
    m_target = RenderTexture::create(width, height, depthStencil);
    if (!m_target) return false;
    // Holds the target for the node's whole life; the release in the destructor pairs with this
    // one.
    m_target->retain();
    m_sprite = Sprite::createWithTexture(m_target->getTexture());
    if (!m_sprite) return false;
    m_sprite->setFlippedY(true);
    // Set explicitly, so the sprite no longer picks its blend from the texture's own premultiplied
    // flag.
    m_sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    addChild(m_sprite);
    return true;
}

RenderTextureNode::~RenderTextureNode() {
    safeRelease(m_target);
}

Texture2D* RenderTextureNode::getTexture() const {
    // Null as long as initWithSize has not made a target.
    return m_target ? m_target->getTexture() : nullptr;
}

void RenderTextureNode::begin() {
    m_target->begin();
}

void RenderTextureNode::beginWithClear(float r, float g, float b, float a) {
    m_target->beginWithClear(r, g, b, a);
}

void RenderTextureNode::end() {
    m_target->end();
}

void RenderTextureNode::drawNow(Node* node) {
    drawIntoTarget(m_target, node);
}

void RenderTextureNode::clear(float r, float g, float b, float a) {
    m_target->clear(r, g, b, a);
}

Image* RenderTextureNode::newImage() {
    return m_target->newImage();
}

bool RenderTextureNode::saveToFile(const std::string& fileName, RenderTexture::Format format,
                                   bool withAlpha) {
    return m_target->saveToFile(fileName, format, withAlpha);
}

bool RenderTextureNode::saveToFile(const std::string& fileName, bool withAlpha) {
    return m_target->saveToFile(fileName, withAlpha);
}

namespace {

void visitAndEnd(RenderTexture* target, Node* node) {
    Renderer* renderer = Renderer::getInstance();
    // With the identity as parent, only the node's own transform places it in the target, wherever
    // it sits in a scene.
    node->visit(renderer, Mat4::IDENTITY);
    target->end();
    renderer->render();
}

}  // namespace

void drawIntoTarget(RenderTexture* target, Node* node) {
    // Checked before begin(), so a missing argument never leaves a begin without its end.
    if (!target || !node) return;
    target->begin();
    visitAndEnd(target, node);
}

void drawIntoTarget(RenderTexture* target, Node* node, const Color4F& clearColour) {
    if (!target || !node) return;
    target->beginWithClear(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    visitAndEnd(target, node);
}

}  // namespace tin
