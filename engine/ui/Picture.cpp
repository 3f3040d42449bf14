/*
 * Holds a texture with its file name and turns textured or solid rectangles into render commands.
 * Picture::draw goes through drawTexturedRect, which picks a blend and may trim the rectangle, and
 * then through queue; drawSolidRect calls queue directly. The renderer receives a command that
 * carries its own copies of what it draws. Vertex colour and blend have to agree on whether alpha
 * is already multiplied in.
 */
#include "engine/ui/Picture.h"

#include "engine/renderer/QuadRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/TexturedQuadCover.h"

namespace tin::ui {

bool Picture::load(const std::string& file) {
    if (file.empty()) {
        clear();
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A failed load also drops the previous picture and name, so the old image does not linger.
    setTexture(texture, texture ? file : std::string());
    return texture != nullptr;
}

void Picture::setTexture(Texture2D* texture, const std::string& file) {
    m_texture = texture;
    m_file = file;
}

void Picture::clear() {
    m_texture = nullptr;
    m_file.clear();
}

void Picture::draw(Renderer* renderer, const Mat4& transform, const Rect& rect, const Color3B& color,
                   uint8_t opacity) const {
    if (m_texture) drawTexturedRect(renderer, transform, m_texture.get(), rect, color, opacity);
}

namespace {

Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiply) {
    if (!premultiply) return Color4B(color.r, color.g, color.b, opacity);
    // Adding 127 makes the integer division round to nearest: channel 200 at opacity 128 gives
    // (25600 + 127) / 255 = 100.
    auto scale = [opacity](unsigned char c) { return static_cast<unsigned char>((c * opacity + 127) / 255); };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

void queue(Renderer* renderer, const Mat4& transform, Texture2D* texture, const Rect& rect,
           const Rect& texRect, const Color4B& color, const BlendFunc& blend) {
    if (rect.size.width <= 0 || rect.size.height <= 0 || color.a == 0) return;
    Mat4 mvp = renderer->getProjection() * transform;
    Quad quad = makeQuad(rect, texRect, color);
    // The command outlives this call, so it holds its own reference; the picture may change or
    // drop its texture meanwhile. Null stands for a solid rectangle.
    RefPtr<Texture2D> held(texture);
    renderer->addCommand([mvp, quad, held, blend] {
        QuadDraw draw;
        draw.texture = held.get();
        draw.blend = blend;
        draw.mvp = mvp;
        drawQuads(draw, &quad, 1);
    });
}

}  // namespace

void drawSolidRect(Renderer* renderer, const Mat4& transform, const Rect& rect, const Color3B& color,
                   uint8_t opacity) {
    queue(renderer, transform, nullptr, rect, Rect(0, 0, 1, 1), vertexColor(color, opacity, true),
          BlendFunc::ALPHA_PREMULTIPLIED);
}

void drawTexturedRect(Renderer* renderer, const Mat4& transform, Texture2D* texture, const Rect& rect,
                      const Color3B& color, uint8_t opacity) {
    if (!texture) return;
    bool premultiplied = texture->hasPremultipliedAlpha();
    BlendFunc blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    blend = blendForCover(*texture, blend, opacity);
    TexturedRect part{rect, Rect(Vec2::ZERO, texture->getContentSize())};
    // The rectangle and its texels may be narrowed together here, so the code below uses `part`,
    // not `rect`.
    if (narrowToVisible(*texture, blend, &part) == Cover::Nothing) return;
    queue(renderer, transform, texture, part.rect, textureCoordinates(*texture, part.texels),
          vertexColor(color, opacity, premultiplied), blend);
}

}  // namespace tin::ui
