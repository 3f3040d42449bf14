#pragma once
// A text with its font, size and alignment, rasterised when it changes
// (so its size is known at once) and uploaded as a texture when first drawn.
// What Text and a button's title draw with.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/TextRasterizer.h"

namespace tin {
class Renderer;
}

namespace tin::ui {

class TextImage {
public:
    TextImage() = default;
    // Copies the text and its settings (the copy rasterises on its own).
    TextImage(const TextImage& other);
    TextImage& operator=(const TextImage& other);

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // A TrueType file through the search paths; "" for the default font.
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return m_fontFile; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return m_align; }

    // The rasterised size, in design units.
    Size getSize();
    // The coverage of the rasterised text (row 0 at the top).
    const TextBitmap& getBitmap();
    // White text whose alpha is the coverage; null for an empty text.
    Texture2D* getTexture();

    // Queues the text with its lower-left corner at `origin` (node space).
    void draw(Renderer* renderer, const Mat4& transform, const Vec2& origin, const Color3B& color,
              uint8_t opacity);

private:
    void rasterizeIfNeeded();

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 20;
    TextAlign m_align = TextAlign::Left;
    bool m_dirty = true;
    bool m_textureDirty = true;
    TextBitmap m_bitmap;
    RefPtr<Texture2D> m_texture;
};

}  // namespace tin::ui
