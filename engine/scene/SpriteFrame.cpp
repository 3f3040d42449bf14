/*
 * Makes frames that tie a texture to a rectangle and its trimming data. The create functions all
 * pass through the four-argument createWithTexture to init, which takes a reference on the texture
 * that the destructor gives back.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace tin {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed frame: with no offset and the original size equal to the rectangle, a sprite
    // places it at (0,0).
    return createWithTexture(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                            const Size& originalSize) {
    return createAndInit<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    // Refused before any member is set, so the destructor then finds m_texture still null.
    if (!texture) {
        TIN_LOGE("sprite", "sprite frame without a texture");
        return false;
    }
    texture->retain();
    m_texture = texture;
    m_rect = rect;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    safeRelease(m_texture);
}

}  // namespace tin
