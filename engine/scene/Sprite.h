#pragma once
// A textured rectangle: a whole image, a rectangle of it, or a sprite frame
// of an atlas. Drawn with the displayed colour (a tint) and opacity; flips
// mirror the picture without moving it. Anchor point in the middle.
//
// A render target's texture has its rows bottom-up: show it with
// setFlippedY(true).
#include <string>

#include "engine/renderer/BlendFunc.h"
#include "engine/scene/Node.h"

namespace tin {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // No texture: draws its content rectangle in its colour.
    static Sprite* create();
    // nullptr (logged) when the image cannot be found or decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    // Shows the whole texture (the content size becomes its size).
    void setTexture(Texture2D* texture);
    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return m_texture; }
    // The part of the texture shown, in texture pixels from its top left; the
    // content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    // A new frame (autoreleased) of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // Defaults to premultiplied "over" for the cache's premultiplied textures
    // and straight "over" otherwise, until set.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer* renderer, const Mat4& transform) override;

private:
    void applyTexture(Texture2D* texture);
    void updateDefaultBlend();
    Rect quadRect() const;

    Texture2D* m_texture = nullptr;
    Rect m_rect;
    // A trimmed frame's placement inside the content size.
    Vec2 m_frameOffset;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_blendSet = false;
};

}  // namespace tin
