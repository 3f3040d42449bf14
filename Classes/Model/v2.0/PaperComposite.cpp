#include "PaperComposite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TexturedQuadCover.h"
#include "engine/scene/Sprite.h"

namespace {

// The line art's coordinates follow the canvas's: scaled and moved.
const char* const kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform vec4 u_lineArtMap;
#ifdef GL_ES
varying highp vec2 v_texCoord;
varying highp vec2 v_lineArt;
#else
varying vec2 v_texCoord;
varying vec2 v_lineArt;
#endif
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_lineArt = a_texCoord * u_lineArtMap.xy + u_lineArtMap.zw;
}
)";

// Each "over" is rounded to 8 bits, as blending into the framebuffer rounds
// it, so that the result is the one of three separate draws. Beyond the
// line art's texels there is no line art (clamping would repeat its edge).
const char* const kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
varying vec2 v_texCoord;
varying vec2 v_lineArt;
uniform sampler2D u_texture;
uniform sampler2D u_lineArt;
uniform vec4 u_lineArtBounds;
uniform vec4 u_paper;
vec4 bytes(vec4 c) {
    return floor(c * 255.0 + 0.5) / 255.0;
}
void main() {
    vec4 painting = bytes(texture2D(u_texture, v_texCoord));
    vec4 under = min(painting + bytes(u_paper * (1.0 - painting.a)), 1.0);
    bool inside = all(greaterThanEqual(v_lineArt, u_lineArtBounds.xy)) &&
                  all(lessThanEqual(v_lineArt, u_lineArtBounds.zw));
    vec4 line = inside ? bytes(texture2D(u_lineArt, v_lineArt)) : vec4(0.0);
    gl_FragColor = min(line + bytes(under * (1.0 - line.a)), 1.0);
}
)";

// One program for every canvas, never destroyed: no GL calls at exit, when
// the context may be gone (a program is made again in a new context).
tin::GLProgram* compositeProgram() {
    static tin::GLProgram* program = [] {
        tin::GLProgram* made = tin::GLProgram::createWithSources(kVertexShader, kFragmentShader);
        if (made) made->retain();
        return made;
    }();
    return program;
}

// A sprite the pass can stand in for: drawn as a plain textured quad over
// its whole content, "over" what is under it.
bool isPlain(const tin::Sprite* sprite) {
    if (!sprite || !sprite->isVisible() || !sprite->getTexture() || sprite->getGLProgramState()) return false;
    if (!sprite->getChildren().empty()) return false;
    const tin::Texture2D* texture = sprite->getTexture();
    const tin::Color3B tint = sprite->getDisplayedColor();
    return texture->hasPremultipliedAlpha() &&
           sprite->getBlendFunc() == tin::BlendFunc::ALPHA_PREMULTIPLIED &&
           sprite->getDisplayedOpacity() == 255 && tint == tin::Color3B::WHITE &&
           sprite->getTextureRect().size == sprite->getContentSize();
}

// The texture coordinates a plain sprite shows at a point of its own space.
tin::Vec2 textureAt(const tin::Sprite* sprite, const tin::Vec2& p) {
    const tin::Size size = sprite->getContentSize();
    const tin::Rect t = tin::textureCoordinates(*sprite->getTexture(), sprite->getTextureRect());
    float fx = p.x / size.width, fy = 1 - p.y / size.height;  // fy from the top row
    if (sprite->isFlippedX()) fx = 1 - fx;
    if (sprite->isFlippedY()) fy = 1 - fy;
    return tin::Vec2(t.getMinX() + fx * t.size.width, t.getMinY() + fy * t.size.height);
}

tin::Quad quadOf(const tin::Sprite* sprite, const tin::Rect& r) {
    const tin::Color4B white(255, 255, 255, 255);
    auto corner = [&](float x, float y) {
        return tin::QuadVertex{tin::Vec2(x, y), white, textureAt(sprite, tin::Vec2(x, y))};
    };
    return tin::Quad{corner(r.getMinX(), r.getMinY()), corner(r.getMaxX(), r.getMinY()),
                     corner(r.getMinX(), r.getMaxY()), corner(r.getMaxX(), r.getMaxY())};
}

// The parts of `outer` outside `inner`: below, above, then left and right.
std::vector<tin::Rect> outside(const tin::Rect& outer, const tin::Rect& inner) {
    std::vector<tin::Rect> parts;
    const float y0 = std::clamp(inner.getMinY(), outer.getMinY(), outer.getMaxY());
    const float y1 = std::clamp(inner.getMaxY(), y0, outer.getMaxY());
    const float x0 = std::clamp(inner.getMinX(), outer.getMinX(), outer.getMaxX());
    const float x1 = std::clamp(inner.getMaxX(), x0, outer.getMaxX());
    auto add = [&parts](float l, float b, float r, float t) {
        if (r > l && t > b) parts.emplace_back(l, b, r - l, t - b);
    };
    add(outer.getMinX(), outer.getMinY(), outer.getMaxX(), y0);
    add(outer.getMinX(), y1, outer.getMaxX(), outer.getMaxY());
    add(outer.getMinX(), y0, x0, y1);
    add(x1, y0, outer.getMaxX(), y1);
    return parts;
}

}  // namespace

// The textures the pass samples nearest while they lie texel on pixel. They
// stay so from frame to frame (switching costs GL calls) and get their own
// filters back when the canvas moves off the pixel grid or goes away.
class PaperComposite::NearestFilters {
public:
    ~NearestFilters() {
        for (Loan& loan : m_loans) loan.texture->setFilter(loan.min, loan.mag);
    }
    // The pair the pass draws now, nearest or not; textures lent before and
    // not in the pair any more (a new line art) get their filters back.
    void use(tin::Texture2D* painting, tin::Texture2D* lineArt, bool nearest) {
        for (auto it = m_loans.begin(); it != m_loans.end();) {
            if (nearest && (it->texture.get() == painting || it->texture.get() == lineArt)) {
                ++it;
                continue;
            }
            it->texture->setFilter(it->min, it->mag);
            it = m_loans.erase(it);
        }
        if (!nearest) return;
        for (tin::Texture2D* texture : {painting, lineArt}) {
            const bool lent = std::any_of(m_loans.begin(), m_loans.end(), [texture](const Loan& loan) {
                return loan.texture.get() == texture;
            });
            if (!lent) m_loans.push_back({texture, texture->getMinFilter(), texture->getMagFilter()});
            // Someone else (a snapshot) may have set its filter meanwhile.
            if (texture->getMinFilter() != tin::Texture2D::Filter::Nearest ||
                texture->getMagFilter() != tin::Texture2D::Filter::Nearest)
                texture->setFilter(tin::Texture2D::Filter::Nearest);
        }
    }

private:
    struct Loan {
        tin::RefPtr<tin::Texture2D> texture;
        tin::Texture2D::Filter min, mag;
    };
    std::vector<Loan> m_loans;
};

PaperComposite::PaperComposite() : m_nearest(std::make_shared<NearestFilters>()) {}
PaperComposite::~PaperComposite() = default;

bool PaperComposite::queue(tin::Renderer* renderer, tin::Sprite* canvas, const tin::Mat4& canvasModel,
                           tin::Sprite* lineArt, const tin::Mat4& lineArtModel, const tin::Color4B& paper) {
    if (paper.a != 255 || !isPlain(canvas) || !isPlain(lineArt)) return false;
    // From the canvas's space to the line art's: square to it or not at all.
    const tin::Mat4 toLineArt = lineArtModel.getInversed() * canvasModel;
    if (std::fabs(toLineArt.m[1]) > 1e-6f || std::fabs(toLineArt.m[4]) > 1e-6f) return false;
    if (!m_state) {
        tin::GLProgram* program = compositeProgram();
        if (!program) return false;
        m_state = tin::GLProgramState::create(program);
    }
    const tin::Size size = canvas->getContentSize();
    const tin::Rect whole(0, 0, size.width, size.height);
    const tin::Quad painting = quadOf(canvas, whole);
    // The line art's coordinates at the canvas's bottom-left and top-right.
    const tin::Vec2 a = textureAt(lineArt, toLineArt.transformPoint(tin::Vec2(0, 0)));
    const tin::Vec2 b = textureAt(lineArt, toLineArt.transformPoint(tin::Vec2(size.width, size.height)));
    const tin::Vec2 ua = painting.bl.texCoord, ub = painting.tr.texCoord;
    const float sx = (b.x - a.x) / (ub.x - ua.x), sy = (b.y - a.y) / (ub.y - ua.y);
    m_state->setUniformVec4("u_lineArtMap", tin::Vec4(sx, sy, a.x - sx * ua.x, a.y - sy * ua.y));
    const tin::Rect bounds = tin::textureCoordinates(*lineArt->getTexture(), lineArt->getTextureRect());
    m_state->setUniformVec4(
        "u_lineArtBounds", tin::Vec4(bounds.getMinX(), bounds.getMinY(), bounds.getMaxX(), bounds.getMaxY()));
    const tin::Color4F p(paper);
    m_state->setUniformVec4("u_paper", tin::Vec4(p.r, p.g, p.b, p.a));
    m_state->setUniformTexture("u_lineArt", lineArt->getTexture());

    const tin::Vec2 c0 = toLineArt.transformPoint(tin::Vec2(0, 0));
    const tin::Vec2 c1 = toLineArt.transformPoint(tin::Vec2(size.width, size.height));
    const tin::Rect under(std::min(c0.x, c1.x), std::min(c0.y, c1.y), std::fabs(c1.x - c0.x),
                          std::fabs(c1.y - c0.y));
    std::vector<tin::Quad> beyond;
    for (const tin::Rect& r : outside(tin::Rect(tin::Vec2::ZERO, lineArt->getContentSize()), under))
        beyond.push_back(quadOf(lineArt, r));

    const tin::Mat4 canvasMvp = renderer->getProjection() * canvasModel;
    const tin::Mat4 lineArtMvp = renderer->getProjection() * lineArtModel;
    tin::RefPtr<tin::GLProgramState> state = m_state;
    tin::RefPtr<tin::Texture2D> paintingTexture(canvas->getTexture()), lineTexture(lineArt->getTexture());
    const tin::Quad lineArtQuad = quadOf(lineArt, tin::Rect(tin::Vec2::ZERO, lineArt->getContentSize()));
    std::shared_ptr<NearestFilters> filters = m_nearest;
    renderer->addCommand([=] {
        tin::QuadDraw draw;
        draw.state = state.get();
        draw.texture = paintingTexture.get();
        draw.blend = tin::BlendFunc::DISABLE;
        draw.mvp = canvasMvp;
        const bool nearest = tin::liesTexelOnPixel(painting, canvasMvp, *paintingTexture) &&
                             tin::liesTexelOnPixel(lineArtQuad, lineArtMvp, *lineTexture);
        filters->use(paintingTexture.get(), lineTexture.get(), nearest);
        tin::drawQuads(draw, &painting, 1);
        if (beyond.empty()) return;
        tin::QuadDraw rest;
        rest.texture = lineTexture.get();
        rest.mvp = lineArtMvp;
        tin::drawQuads(rest, beyond.data(), beyond.size());
    });
    return true;
}
