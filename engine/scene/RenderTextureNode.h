#pragma once
// A render target in the scene graph: the off-screen target and a sprite
// child showing its texture, centred on the node's origin, so the target is
// drawn as part of the tree. Begin, end, clear, read-back and save are the
// target's (see RenderTexture).
#include <string>

#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Node.h"

namespace tin {

class Image;
class Sprite;

class RenderTextureNode : public Node {
public:
    static RenderTextureNode* create(
        int width, int height, RenderTexture::DepthStencil depthStencil = RenderTexture::DepthStencil::None);
    using Node::init;
    bool initWithSize(int width, int height, RenderTexture::DepthStencil depthStencil);
    ~RenderTextureNode() override;

    RenderTexture* getRenderTexture() const { return m_target; }
    // The sprite showing the target (flipped, as the texture has GL's row
    // order); its node space has its origin at the target's bottom-left.
    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // drawIntoTarget(getRenderTexture(), node).
    void drawNow(Node* node);
    void clear(float r, float g, float b, float a);
    // The caller owns the image (release() it).
    Image* newImage();
    bool saveToFile(const std::string& fileName, RenderTexture::Format format = RenderTexture::Format::PNG,
                    bool withAlpha = true);
    bool saveToFile(const std::string& fileName, bool withAlpha);

private:
    RenderTexture* m_target = nullptr;
    Sprite* m_sprite = nullptr;  // a child
};

// Draws `node` and its children into `target` now: begin (clearing to
// `clearColour` first in the second form), visit with the identity as parent
// transform, end, and Renderer::render(), so the target holds the drawing when
// this returns. A queued command holds the node's program state (its uniform
// values) by reference and reads it when render() runs, so a node whose
// uniforms change from one draw to the next (a brush stamp) must be drawn this
// way, one draw at a time.
void drawIntoTarget(RenderTexture* target, Node* node);
void drawIntoTarget(RenderTexture* target, Node* node, const Color4F& clearColour);

}  // namespace tin
