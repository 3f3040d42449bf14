/*
 * Adds a region mask and a flat colour source to the basic painter, mostly by writing uniforms
 * into its shader's program state. setBrushShader has to come first, since the uniforms belong to
 * the shader it installs. The flat colour and tolerance are also kept in fields, which lets a fill
 * be worked out without asking the shader.
 */
#include "ScribblePattern.h"

#include "ScribbleShaders.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

ScribblePattern::ScribblePattern(tin::Sprite* brush) : Scribble(brush) {}

ScribblePattern::~ScribblePattern() {
    tin::safeRelease(m_pattern);
}

void ScribblePattern::setBrushShader() {
    installShader(ScribblePatternShader_frag);
}

// The latest setTarget call decides the source: this one switches the shader back to the sprite,
// and getTargetColour then returns false.
void ScribblePattern::setTarget(tin::Sprite* target) {
    Scribble::setTarget(target);
    tin::GLProgramState* state = getProgramState();
    if (!state) return;
    state->setUniformInt("v_taret_type_color", 0);
    m_flatTarget = false;
}

// Without a program state nothing is recorded, so getTargetColour never reports a colour the
// shader was not given.
void ScribblePattern::setTarget(const tin::Color4F& colour) {
    tin::GLProgramState* state = getProgramState();
    if (!state) return;
    state->setUniformVec4("v_color_target", tin::Vec4(colour.r, colour.g, colour.b, colour.a));
    state->setUniformInt("v_taret_type_color", 1);
    m_flatTarget = true;
    m_targetColour = colour;
}

// When the source is a sprite, the output is left untouched.
bool ScribblePattern::getTargetColour(tin::Color4F* colour) const {
    if (m_flatTarget) *colour = m_targetColour;
    return m_flatTarget;
}

void ScribblePattern::setPattern(tin::Sprite* pattern) {
    // Compared by texture, not by sprite: another sprite over the same texture changes nothing,
    // and the one already held stays.
    if (m_pattern && pattern && m_pattern->getTexture() == pattern->getTexture()) return;
    tin::safeRetain(pattern);
    tin::safeRelease(m_pattern);
    m_pattern = pattern;
    setPatternTexture(pattern);
}

void ScribblePattern::setPatternTexture(tin::Sprite* pattern) {
    tin::GLProgramState* state = getProgramState();
    if (!pattern || !state || !pattern->getTexture()) return;
    // Nearest filtering keeps region colours exact at region borders.
    pattern->getTexture()->setFilter(tin::Texture2D::Filter::Nearest);
    // Look-ups beyond the edge read the border texel instead of wrapping to the opposite side.
    pattern->getTexture()->setWrap(tin::Texture2D::Wrap::Clamp);
    const tin::Size size = pattern->getContentSize();
    state->setUniformVec2("v_texSize_pattern", tin::Vec2(size.width, size.height));
    state->setUniformTexture("s_texture_pattern", pattern->getTexture());
}

// Takes byte steps, while the shader compares fractions: 51 is sent as 0.2, and the field keeps
// 51.
void ScribblePattern::setTolerance(float tolerance) {
    tin::GLProgramState* state = getProgramState();
    if (!state) return;
    state->setUniformFloat("f_tolerance", tolerance / 255.0f);
    m_tolerance = tolerance;
}

// Unlike the tolerance, the colour is remembered even when there is no program state to receive
// it.
void ScribblePattern::setPatternColor(const tin::Color4F& colour) {
    m_patternColor = colour;
    if (tin::GLProgramState* state = getProgramState())
        state->setUniformVec4("v_pattern_color", tin::Vec4(colour.r, colour.g, colour.b, colour.a));
}
