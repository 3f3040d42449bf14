#pragma once
// An off-screen render target: a framebuffer object of a size in pixels
// with an RGBA8 colour texture and, optionally, a depth 24 / stencil 8
// buffer.
//
// Between begin() and end(), whatever is queued on the Renderer draws into
// the target with an orthographic projection of its size (0,0 at the
// bottom-left, one unit per pixel): begin() pushes that projection onto the
// Renderer's projection stack and end() pops it, and both also queue a
// command, so the switch of framebuffer happens in order with the draws
// around it when Renderer::render() runs. The framebuffer that was bound
// when the target's begin command ran is bound again by its end command.
//
// The texture holds premultiplied colours (drawing with premultiplied
// blending); newImage() and saveToFile() turn them back into a straight-alpha
// Image. In GL's order the texture's row 0 is the bottom row: a sprite showing
// it flips its texture coordinates vertically.
//
// A lost context (see GLResource): the texture keeps the painting (read back
// before the context goes), the framebuffer and the depth/stencil buffers are
// made again around it.
//
// Main thread, with the context current.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/PixelRows.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Texture2D.h"

namespace tin {

class Image;

class RenderTexture : public Ref, public GLResource {
public:
    enum class DepthStencil { None, Depth24Stencil8 };
    enum class Format { PNG, JPEG };

    RenderTexture() : GLResource(Stage::Attaching) {}
    ~RenderTexture() override;

    static RenderTexture* create(int width, int height, DepthStencil depthStencil = DepthStencil::None);
    // A new target is cleared to transparent black.
    bool initWithSize(int width, int height, DepthStencil depthStencil = DepthStencil::None);

    void begin();
    // begin(), then clear colour (and depth to 1, stencil to 0 when present).
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // beginWithClear(r, g, b, a) + end().
    void clear(float r, float g, float b, float a);
    bool isBegun() const { return m_beginDepth > 0; }

    // Runs the queued commands (so what was drawn is in), then reads the
    // target back: row 0 at the top, straight alpha. The caller owns the
    // image (reference count 1, not autoreleased): release() it.
    Image* newImage();
    // Runs the queued commands, then reads the texture back as it is held
    // (bottom row first, premultiplied): no flip, no division, no copy.
    bool readRows(PixelRows* out);
    // Saves the target as PNG (with or without alpha) or JPEG, written
    // atomically. `fileName` is taken below the writable directory; an
    // absolute path is used as it is. Done before returning (queued
    // commands are run first); false with a logged reason on failure.
    bool saveToFile(const std::string& fileName, Format format = Format::PNG, bool withAlpha = true);
    // The format from the extension (".png", ".jpg", ".jpeg").
    bool saveToFile(const std::string& fileName, bool withAlpha);

    Texture2D* getTexture() const { return m_texture.get(); }
    GLuint getFramebuffer() const { return m_framebuffer; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    bool hasDepthStencil() const { return m_depthStencil != DepthStencil::None; }
    const Mat4& getProjection() const { return m_projection; }

    // Where saveToFile puts a relative file name.
    static std::string pathForSave(const std::string& fileName);

    void restoreInNewContext() override;

private:
    // The framebuffer around the texture (cleared to transparent when asked).
    bool makeFramebuffer(bool clear);
    struct SavedTarget {
        GLuint framebuffer;
        Viewport viewport;
    };

    bool attachDepthStencil();
    void onBegin();
    void onClear(GLbitfield mask, const Color4F& color, float depth, int stencil);
    void onEnd();
    bool writeImage(const std::string& path, Format format, bool withAlpha);

    int m_width = 0;
    int m_height = 0;
    DepthStencil m_depthStencil = DepthStencil::None;
    GLuint m_framebuffer = 0;
    GLuint m_renderbuffers[2] = {0, 0};
    RefPtr<Texture2D> m_texture;
    Mat4 m_projection;
    int m_beginDepth = 0;
    std::vector<SavedTarget> m_saved;
};

}  // namespace tin
