#pragma once
// A rectangle of a texture that a Sprite can show: a frame of an atlas or a
// whole image. The rectangle is in texture pixels with the origin at the top
// left of the image. A trimmed frame knows the size it had before trimming
// and how far the kept part's centre sits from the original centre (y up).
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace tin {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                          const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace tin
