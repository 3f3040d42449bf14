#pragma once
// A picture a widget shows: the texture of an image file (through the
// texture cache) and the file name it came from, drawn stretched over a
// rectangle of the widget with the widget's displayed colour and opacity.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace tin {
class Renderer;
}

namespace tin::ui {

class Picture {
public:
    // "" clears the picture. A file that cannot be loaded leaves no picture
    // (the texture cache logs why) and returns false.
    bool load(const std::string& file);
    void setTexture(Texture2D* texture, const std::string& file);
    void clear();

    bool empty() const { return !m_texture; }
    Texture2D* getTexture() const { return m_texture.get(); }
    // The file name as given to load().
    const std::string& getFile() const { return m_file; }
    Size getSize() const { return m_texture ? m_texture->getContentSize() : Size::ZERO; }

    // Queues the picture stretched over `rect` (node space).
    void draw(Renderer* renderer, const Mat4& transform, const Rect& rect, const Color3B& color,
              uint8_t opacity) const;

private:
    RefPtr<Texture2D> m_texture;
    std::string m_file;
};

// Queues a solid rectangle (node space) in `color` at `opacity`.
void drawSolidRect(Renderer* renderer, const Mat4& transform, const Rect& rect, const Color3B& color,
                   uint8_t opacity);
// Queues `texture` stretched over `rect` (node space), tinted.
void drawTexturedRect(Renderer* renderer, const Mat4& transform, Texture2D* texture, const Rect& rect,
                      const Color3B& color, uint8_t opacity);

}  // namespace tin::ui
