/*
 * Paints strokes by drawing one brush sprite again and again into a render target. The paint
 * overloads reduce their input to a list of positions, a segment by way of interpolate, and
 * stampList places the brush, updates its offset into the target and draws, point by point. Shader
 * settings live in the brush's program state, so a newly installed program needs them sent again.
 * installShader does this for the common ones but not for the target's texture and size, so
 * install the shader before calling setTarget.
 */
#include "Scribble.h"

#include <algorithm>
#include <cmath>

#include "ScribbleShaders.h"
#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kShaderKey = "kScribbleShaderName";
const char* const kSourceFile = "Classes/Model/v2.0/Scribble";
}  // namespace

void setShaderPrograms(tin::Node* node, tin::GLProgram* program) {
    if (!node || !program) return;
    // Each node gets a newly created state, so uniforms set on its former state do not carry over.
    node->setGLProgramState(tin::GLProgramState::create(program));
    for (tin::Node* child : node->getChildren()) setShaderPrograms(child, program);
}

// The brush is retained until the destructor runs. It may be null: the methods that use it test
// for that and do nothing or return an empty value.
Scribble::Scribble(tin::Sprite* brush) : m_brush(brush) {
    tin::safeRetain(m_brush);
}

Scribble::~Scribble() {
    tin::safeRelease(m_brush);
    tin::safeRelease(m_target);
}

tin::GLProgramState* Scribble::getProgramState() {
    return m_brush ? m_brush->getGLProgramState() : nullptr;
}

tin::GLProgram* Scribble::loadShader(const char* fragmentSource, const std::string& key) {
    tin::GLProgram* program = tin::GLProgram::createWithFragmentSource(fragmentSource);
    // OpenGL keeps an error flag until it is read, so an error logged here may stem from an
    // earlier call. It does not stop the program from being cached and returned.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        TIN_LOGE("Scribble", "OpenGL error 0x%04X in %s %s %d\n", error, kSourceFile, "loadShader", __LINE__);
    if (program) tin::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

void Scribble::installShader(const char* fragmentSource) {
    tin::GLProgram* program = loadShader(fragmentSource, kShaderKey);
    if (!program || !m_brush) return;
    tin::GLProgramState* state = getProgramState();
    if (state && state->getGLProgram() == program) return;
    setShaderPrograms(m_brush, program);
    // These calls must follow setShaderPrograms, since they write to whichever state the brush
    // holds at that moment.
    setBrushAlphaTestValue(0.0f);
    setTargetAlphaTestValue(0.0f);
    setTargetSolid(true, 1.0f);
    setBrushTexture();
}

void Scribble::setBrushShader() {
    installShader(ScribbleShader_frag);
}

void Scribble::setBrushType(BrushType type) {
    m_brushType = type;
    if (!m_brush) return;
    switch (type) {
        case BrushTypeNormal:
            // The anti-aliasing flag is read only here. Without it a stamp replaces what lies
            // under its quad, transparent texels included; with it the stamp is laid over by its
            // alpha.
            m_brush->setBlendFunc(
                tin::BlendFunc(GL_ONE, m_antiAliasingBrush ? GL_ONE_MINUS_SRC_ALPHA : GL_ZERO));
            break;
        case BrushTypePremultiplied:
            m_brush->setBlendFunc(tin::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
            break;
        case BrushTypeAlphaBlend:
            m_brush->setBlendFunc(tin::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
            break;
        case BrushTypeAlphaMask:
            // Adds no colour of its own and scales what is already there by the stamp's alpha: a
            // stored 200 under alpha 0.5 becomes 100.
            m_brush->setBlendFunc(tin::BlendFunc(GL_ZERO, GL_SRC_ALPHA));
            break;
        default:
            break;  // stored; the blend function stays
    }
}

void Scribble::setTarget(tin::Sprite* target) {
    // A sprite showing the texture already in use is ignored, so the earlier sprite stays the
    // target and its position still counts in setPaintPosition.
    if (m_target && target && m_target->getTexture() == target->getTexture()) return;
    // Retaining before releasing keeps the sprite alive when the new target is the one already
    // held. A null target just drops the old one and leaves the uniforms as they were.
    tin::safeRetain(target);
    tin::safeRelease(m_target);
    m_target = target;
    setTargetTexture(target);
}

tin::Sprite* Scribble::getTarget() {
    return m_target;
}

void Scribble::setBrush(tin::Texture2D* texture) {
    if (!m_brush || !texture) return;
    m_brush->setTexture(texture);
    m_brush->setTextureRect(
        tin::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    m_brush->setScale(1.0f);
    setBrushTexture();
}

void Scribble::stretchBrush(const tin::Size& size) {
    const tin::Size own = m_brush ? m_brush->getContentSize() : tin::Size();
    if (!(own.width > 0) || !(own.height > 0)) return;
    // The scale is worked out from the unscaled content size, so repeated stretches do not add up:
    // a brush 64 wide stretched to 96 gets scale 1.5, and then to 32 gets 0.5.
    m_brush->setScale(size.width / own.width, size.height / own.height);
    setBrushTexture();
}

tin::Size Scribble::getStampSize() const {
    if (!m_brush) return tin::Size();
    const tin::Size own = m_brush->getContentSize();
    return tin::Size(own.width * m_brush->getScaleX(), own.height * m_brush->getScaleY());
}

// Sends the stretched stamp size, not the texture's own, so it has to run again after each change
// of the brush's texture or scale, as setBrush and stretchBrush do.
void Scribble::setBrushTexture() {
    tin::GLProgramState* state = getProgramState();
    if (!state) return;
    const tin::Size size = getStampSize();
    state->setUniformVec2("v_texSize_brush", tin::Vec2(size.width, size.height));
    if (m_brush->getTexture()) state->setUniformTexture("s_texture_brush", m_brush->getTexture());
}

void Scribble::setTargetTexture(tin::Sprite* sprite) {
    tin::GLProgramState* state = getProgramState();
    if (!sprite || !state) return;
    const tin::Size size = sprite->getContentSize();
    state->setUniformVec2("v_texSize_target", tin::Vec2(size.width, size.height));
    if (sprite->getTexture()) state->setUniformTexture("s_texture_target", sprite->getTexture());
}

void Scribble::setTargetSolid(bool solid, float rate) {
    tin::GLProgramState* state = getProgramState();
    if (!state) return;
    state->setUniformInt("v_solid_brush", solid ? 1 : 0);
    state->setUniformFloat("v_solid_rate", rate);
}

namespace {
void checkAlphaTestValue(float value) {
    if (value > 1.0f || value < 0.0f) {
        TIN_LOGE("Scribble", "Apha value must in [0.0,1.0]");
        TIN_ASSERT(false, "Apha value must in [0.0,1.0] (%s)", kSourceFile);
    }
}
}  // namespace

void Scribble::setBrushAlphaTestValue(float value) {
    checkAlphaTestValue(value);
    m_brushAlphaTest = value;
    if (tin::GLProgramState* state = getProgramState()) state->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    checkAlphaTestValue(value);
    if (tin::GLProgramState* state = getProgramState()) state->setUniformFloat("f_alpha_value_target", value);
}

// Leaves the blend function alone. For BrushTypeNormal, call setBrushType afterwards so that the
// blending follows the new flag.
void Scribble::setAntiAliasingBrush(bool on) {
    m_antiAliasingBrush = on;
    if (tin::GLProgramState* state = getProgramState())
        state->setUniformInt("anti_aliasing_brush", on ? 1 : 0);
}

void Scribble::setOpacity(float value) {
    if (!m_brush) return;
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. NaN and infinities become fully opaque, and fractions are dropped, so 127.9 gives
    // 127.
    const float clamped = std::isfinite(value) ? std::min(255.0f, std::max(0.0f, value)) : 255.0f;
    m_brush->setOpacity(static_cast<uint8_t>(clamped));
}

void Scribble::antiAliasing(tin::RenderTextureNode* renderTarget) {
    if (renderTarget && renderTarget->getTexture()) renderTarget->getTexture()->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(tin::RenderTextureNode* renderTarget) {
    if (renderTarget && renderTarget->getTexture()) renderTarget->getTexture()->setAliasTexParameters();
}

// Density is the number of stamps per brush width: a brush 30 wide at density 4 and scale 1 gives
// 7.5, returned as 7. The cap of 1e9 keeps a huge quotient finite for interpolate.
float Scribble::getFixedSpacing() {
    if (!m_brush) return 0.0f;
    const double spacing =
        static_cast<double>(m_brush->getContentSize().width) / m_density * m_brush->getScaleX();
    // Truncated to whole units; anything below one unit (a zero density
    // included) is left to interpolate, which advances by one unit.
    if (!(spacing >= 1.0)) return 0.0f;
    return static_cast<float>(std::trunc(std::min(spacing, 1e9)));
}

void Scribble::paint(tin::Sprite*, tin::RenderTextureNode* renderTarget, const tin::Vec2& point) {
    stampList(renderTarget, {point});
}

void Scribble::paint(tin::Sprite*, tin::RenderTextureNode* renderTarget, const tin::Vec2& from,
                     const tin::Vec2& to) {
    // The end point gets no stamp, so joined segments do not stamp their shared point twice, and
    // the last point of a stroke needs its own paint call. With fixed spacing, a segment shorter
    // than one unit yields no stamps.
    const std::vector<BrushPoint> points =
        m_solid ? interpolate(from, to, getFixedSpacing()) : interpolate(from, to, m_stepMin, m_stepMax);
    paint(nullptr, renderTarget, points);
}

void Scribble::paint(tin::Sprite*, tin::RenderTextureNode* renderTarget,
                     const std::vector<BrushPoint>& points) {
    std::vector<tin::Vec2> positions;
    positions.reserve(points.size());
    for (const BrushPoint& p : points) positions.push_back(p.pos);
    stampList(renderTarget, positions);
}

void Scribble::paint(tin::Sprite*, tin::RenderTextureNode* renderTarget,
                     const std::vector<tin::Vec2>& points) {
    stampList(renderTarget, points);
}

void Scribble::setPaintPosition(tin::Sprite*, tin::Sprite*, const tin::Vec2& position) {
    tin::Sprite* target = getTarget();
    tin::GLProgramState* state = getProgramState();
    if (!target || !state) return;
    const tin::Vec2 t = target->getPosition();
    const tin::Size ts = target->getContentSize();
    const tin::Size bs = getStampSize();
    // Gives the stamp's top-left corner measured from the target's top-left, with y turned to run
    // downward; the target's position is taken as its centre. For a 100 x 100 target at (50, 50)
    // and a 20 x 20 stamp at (30, 80), x is 30 - 50 + 50 - 10 = 20 and y is 100 - (80 - 50 + 50 +
    // 10) = 10.
    const double x = (static_cast<double>(position.x) - t.x) + ts.width / 2.0 - bs.width / 2.0;
    const double y =
        ts.height - ((static_cast<double>(position.y) - t.y) + ts.height / 2.0 + bs.height / 2.0);
    state->setUniformVec2("v_texCoord_target", tin::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void Scribble::stampList(tin::RenderTextureNode* renderTarget, const std::vector<tin::Vec2>& points) {
    if (!renderTarget || !m_brush || !canStamp()) return;
    tin::Sprite* canvas = renderTarget->getSprite();
    const tin::Size size = canvas->getContentSize();
    const tin::Rect bounds(0, 0, size.width, size.height);
    for (const tin::Vec2& p : points) {
        const tin::Vec2 q = canvas->convertToNodeSpace(p);
        // Only the stamp's centre is tested: one centred off the canvas is skipped even where its
        // edge would reach in.
        if (!bounds.containsPoint(q)) continue;
        setPaintPosition(nullptr, m_brush, q);
        m_brush->setPosition(q);
        // The bounding box follows the brush's position, so it is added to the dirty area only
        // after the brush has been moved.
        m_dirty.add(m_brush->getBoundingBox());
        // Each stamp is on the canvas before the next is placed.
        renderTarget->drawNow(m_brush);
    }
}
