/*
 * Keeps a texture, a rectangle of it and a placement offset, and turns them into one coloured quad
 * per draw. The init and set methods all end in applyTexture, which owns the texture reference and
 * picks the default blend, followed by setTextureRect or setSpriteFrame, which set the rectangle
 * and the content size. draw() reads this state, trims the quad where the built-in program allows
 * it, and queues a command holding its own copies, so later changes to the sprite do not reach a
 * draw already queued.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/TexturedQuadCover.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace tin {

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createInitialised<Sprite>([&](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createInitialised<Sprite>([&](Sprite* sprite) { return sprite->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createInitialised<Sprite>([&](Sprite* sprite) { return sprite->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createInitialised<Sprite>([&](Sprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createInitialised<Sprite>([&](Sprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        TIN_LOGE("sprite", "no sprite of '%s': the image cannot be loaded", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        TIN_LOGE("sprite", "no sprite of '%s': the image cannot be loaded", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Checked here as well as in the overload, because the texture's size is read before that
    // call.
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    // init() comes first, so the node is set up and its anchor is in the middle before the size is
    // assigned.
    if (!texture || !init()) return false;
    applyTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

Sprite::~Sprite() {
    safeRelease(m_texture);
}

void Sprite::applyTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    // Retained before the old one is released, so the new texture survives even if the old one
    // held the last reference to it.
    safeRetain(texture);
    safeRelease(m_texture);
    m_texture = texture;
    updateDefaultBlend();
}

void Sprite::updateDefaultBlend() {
    // A blend chosen through setBlendFunc outlives texture changes.
    if (m_blendSet) return;
    // No texture counts as premultiplied, matching draw(), which multiplies the colour by alpha in
    // that case too.
    bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    m_blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setTexture(Texture2D* texture) {
    applyTexture(texture);
    m_frameOffset = Vec2::ZERO;
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    // A plain rectangle fills the content size, so the placement left by an earlier trimmed frame
    // must go.
    m_frameOffset = Vec2::ZERO;
    setContentSize(rect.size);
}

// Shows a frame at its untrimmed size. With an original size of 100x80, a kept part of 60x40 and
// an offset of (5,-10), the quad starts at (20+5, 20-10) = (25,10) inside a content size of
// 100x80. A null frame leaves the sprite as it is.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    applyTexture(frame->getTexture());
    m_rect = frame->getRect();
    Size original = frame->getOriginalSize();
    // The kept part sits centred in the original size, moved by the offset.
    m_frameOffset = Vec2((original.width - m_rect.size.width) / 2 + frame->getOffset().x,
                         (original.height - m_rect.size.height) / 2 + frame->getOffset().y);
    setContentSize(original);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!m_texture) return nullptr;
    Size size = getContentSize();
    // Undoes the sum in setSpriteFrame: a placement of (25,10) for a 60x40 part in 100x80 gives
    // back (25-20, 10-20) = (5,-10).
    Vec2 offset(m_frameOffset.x - (size.width - m_rect.size.width) / 2,
                m_frameOffset.y - (size.height - m_rect.size.height) / 2);
    return SpriteFrame::createWithTexture(m_texture, m_rect, offset, size);
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blend = blend;
    m_blendSet = true;
}

Rect Sprite::quadRect() const {
    // Textured quads take their size from the rectangle, not the content size, so a trimmed frame
    // leaves its margins undrawn.
    return m_texture ? Rect(m_frameOffset, m_rect.size) : Rect(Vec2::ZERO, getContentSize());
}

void Sprite::draw(Renderer* renderer, const Mat4& transform) {
    TexturedRect part{quadRect(), m_rect, m_flippedX, m_flippedY};
    // An empty quad queues nothing; a sprite without texture or content size ends here.
    if (part.rect.size.width <= 0 || part.rect.size.height <= 0) return;

    BlendFunc blend = m_blend;
    // What the built-in program draws can be narrowed or drawn unblended;
    // another program may make any colour of a texel.
    if (m_texture && !getGLProgramState()) {
        blend = blendForCover(*m_texture, blend, getDisplayedOpacity());
        // May shrink the quad and its texels together; nothing is queued when no part of it would
        // show.
        if (narrowToVisible(*m_texture, blend, &part) == Cover::Nothing) return;
    }
    Rect texRect = m_texture ? textureCoordinates(*m_texture, part.texels) : Rect(0, 0, 1, 1);
    Color3B c = getDisplayedColor();
    float alpha = getDisplayedOpacity() / 255.0f;
    bool premultiply = !m_texture || m_texture->hasPremultipliedAlpha();
    // Vertex colours must be in the same form as the texels. At opacity 128 a red of 200 becomes
    // 200 * 128/255 + 0.5 = 100.9, cut to 100, for a premultiplied texture, and stays 200 for a
    // straight one. Alpha is the opacity in both cases.
    float k = premultiply ? alpha : 1.0f;
    Color4B color(static_cast<unsigned char>(c.r * k + 0.5f), static_cast<unsigned char>(c.g * k + 0.5f),
                  static_cast<unsigned char>(c.b * k + 0.5f), getDisplayedOpacity());
    Quad quad = makeQuad(part.rect, texRect, color);
    // Swapping texture coordinates between corners mirrors the picture while the corner positions
    // stay put; with both flips on, the two swaps add up to a half turn.
    if (m_flippedX) {
        std::swap(quad.bl.texCoord, quad.br.texCoord);
        std::swap(quad.tl.texCoord, quad.tr.texCoord);
    }
    if (m_flippedY) {
        std::swap(quad.bl.texCoord, quad.tl.texCoord);
        std::swap(quad.br.texCoord, quad.tr.texCoord);
    }

    Mat4 mvp = renderer->getProjection() * transform;
    // The command runs later, in render(), so it holds references that keep the program state and
    // texture alive even if the sprite is destroyed first.
    RefPtr<GLProgramState> state(getGLProgramState());
    RefPtr<Texture2D> texture(m_texture);
    renderer->addCommand([mvp, state, texture, blend, quad] {
        QuadDraw draw;
        draw.state = state.get();
        draw.texture = texture.get();
        draw.blend = blend;
        draw.mvp = mvp;
        drawQuads(draw, &quad, 1);
    });
}

}  // namespace tin
