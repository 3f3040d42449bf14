/*
 * Caches text in two stages, first a coverage bitmap and then a texture. Setters only mark the
 * bitmap dirty; getSize(), getBitmap() and getTexture() bring it up to date on demand. A new
 * bitmap in turn marks the texture dirty, and getTexture() rebuilds it. Measuring text therefore
 * creates no texture.
 */
#include "engine/ui/TextImage.h"

#include <vector>

#include "engine/ui/Picture.h"

namespace tin::ui {

TextImage::TextImage(const TextImage& other) {
    *this = other;
}

TextImage& TextImage::operator=(const TextImage& other) {
    // Without this check, self-assignment would throw away a valid texture.
    if (this == &other) return *this;
    m_text = other.m_text;
    m_fontFile = other.m_fontFile;
    m_fontSize = other.m_fontSize;
    m_align = other.m_align;
    // The bitmap is not copied; the old one stays in place until the next read replaces it.
    m_dirty = true;
    m_textureDirty = true;
    m_texture = nullptr;
    return *this;
}

void TextImage::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    m_dirty = true;
}

void TextImage::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    m_dirty = true;
}

void TextImage::setFontFile(const std::string& file) {
    if (file == m_fontFile) return;
    m_fontFile = file;
    m_dirty = true;
}

void TextImage::setAlignment(TextAlign align) {
    if (align == m_align) return;
    m_align = align;
    m_dirty = true;
}

void TextImage::rasterizeIfNeeded() {
    if (!m_dirty) return;
    // Cleared before the work, so a failure is not retried on every read. rasterizeText() then
    // leaves a 0 by 0 bitmap, for which getTexture() returns null.
    m_dirty = false;
    m_textureDirty = true;
    rasterizeText(resolveFontFile(m_fontFile), m_fontSize, m_text, m_align, &m_bitmap);
}

Size TextImage::getSize() {
    rasterizeIfNeeded();
    return Size(static_cast<float>(m_bitmap.width), static_cast<float>(m_bitmap.height));
}

const TextBitmap& TextImage::getBitmap() {
    rasterizeIfNeeded();
    return m_bitmap;
}

Texture2D* TextImage::getTexture() {
    rasterizeIfNeeded();
    if (!m_textureDirty) return m_texture.get();
    m_textureDirty = false;
    // Draw commands already queued hold their own reference to the old texture.
    m_texture = nullptr;
    if (m_bitmap.width == 0 || m_bitmap.height == 0) return nullptr;
    // White premultiplied by the coverage: every channel is the coverage.
    std::vector<uint8_t> rgba(m_bitmap.coverage.size() * 4);
    for (size_t i = 0; i < m_bitmap.coverage.size(); ++i) {
        uint8_t a = m_bitmap.coverage[i];
        // Coverage 128 at index 2 becomes 128 in bytes 8 to 11.
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = a;
    }
    RefPtr<Texture2D> texture(Texture2D::create());
    if (texture && texture->initWithData(rgba.data(), m_bitmap.width, m_bitmap.height, true))
        m_texture = texture;
    return m_texture.get();
}

void TextImage::draw(Renderer* renderer, const Mat4& transform, const Vec2& origin, const Color3B& color,
                     uint8_t opacity) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    drawTexturedRect(renderer, transform, texture, Rect(origin, getSize()), color, opacity);
}

}  // namespace tin::ui
