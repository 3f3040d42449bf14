#pragma once
// A GL ES 2D texture, RGBA 8 bits per channel.
//
// Alpha: a texture remembers whether its colours are premultiplied by
// alpha. initWithImage premultiplies by default (an Image itself is always
// straight alpha), so linear filtering has no dark fringes and sprites blend
// with BlendFunc::ALPHA_PREMULTIPLIED; the vertex colour of a draw with a
// premultiplied texture must be premultiplied as well (r*a, g*a, b*a, a).
//
// Rows: the first row of the data is uploaded at texture coordinate t = 0,
// so an image (row 0 at the top) shows upright with t = 0 at the top edge.
// A render target's texture has GL's order instead (row 0 at the bottom).
//
// Filtering is linear and wrapping clamp-to-edge until changed. Main thread,
// with the context current.
//
// A lost context (see GLResource): a texture with a reload source (set by
// whoever knows where its pixels came from, e.g. the texture cache for a
// file) is uploaded again from it; any other texture reads its texels back
// before the context goes and uploads those.
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/PremultipliedTexels.h"

namespace tin {

class Image;

class Texture2D : public Ref, public GLResource {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };
    enum class Alpha { Premultiply, Straight };

    ~Texture2D() override;

    static Texture2D* create() { return createAndInit<Texture2D>(); }
    bool init() { return true; }

    static Texture2D* createWithImage(const Image* image, Alpha alpha = Alpha::Premultiply);
    bool initWithImage(const Image* image, Alpha alpha = Alpha::Premultiply);
    // Texels premultiplied beforehand (what it found of their alpha included).
    bool initWithTexels(const PremultipliedTexels& texels);
    // width * height * 4 bytes of RGBA, or nullptr for undefined contents (a
    // render target). `premultiplied` only records what the bytes are.
    bool initWithData(const void* rgba, int width, int height, bool premultiplied = false);

    // Replaces a rectangle of texels; (x, y) counted in the texture's row
    // order (for an image texture: from the top). Data is w * h * 4 bytes.
    bool updateSubImage(int x, int y, int width, int height, const void* rgba);

    void setFilter(Filter minFilter, Filter magFilter);
    void setFilter(Filter filter) { setFilter(filter, filter); }
    // Repeat needs power-of-two sizes on GL ES 2.0 unless the driver has
    // GL_OES_texture_npot; without it the texture keeps clamping (logged).
    void setWrap(Wrap wrapS, Wrap wrapT);
    void setWrap(Wrap wrap) { setWrap(wrap, wrap); }
    void setAntiAliasTexParameters() { setFilter(Filter::Linear); }
    void setAliasTexParameters() { setFilter(Filter::Nearest); }
    // Samples the nearest texel for now, whatever the filters: a quad lying
    // texel on pixel shows the same picture so for less work (drawQuads asks
    // for it draw by draw; any other draw of the texture gives it back). GL
    // calls only when it changes.
    void setSampledNearest(bool nearest);
    bool isSampledNearest() const { return m_sampledNearest; }

    Filter getMinFilter() const { return m_minFilter; }
    Filter getMagFilter() const { return m_magFilter; }
    Wrap getWrapS() const { return m_wrapS; }
    Wrap getWrapT() const { return m_wrapT; }

    GLuint getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // Size in design units (one unit per pixel).
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }
    // What an image texture knows of its alpha, found while it was made
    // (other data, or texels replaced since, are not looked at): every
    // texel opaque, and the smallest rectangle of texels (in texels, y from
    // the first row) outside which every texel is fully transparent. A
    // sprite uses them to draw without blending or to skip the empty part.
    bool isOpaque() const { return m_opaque; }
    const Rect& getVisibleRect() const { return m_visible; }

    // Makes the texels again in a new context (calls initWithImage or
    // initWithData on the texture); false when the source is gone.
    using ReloadSource = std::function<bool(Texture2D*)>;
    void setReloadSource(ReloadSource source) { m_reload = std::move(source); }
    bool hasReloadSource() const { return static_cast<bool>(m_reload); }

    // How many context losses left the texture without its texels (nothing
    // to upload again): each time it came back transparent.
    int contentLosses() const { return m_contentLosses; }

    void saveBeforeContextLoss() override;
    void restoreInNewContext() override;
    void dropSavedContents() override { std::vector<unsigned char>().swap(m_savedTexels); }

private:
    bool allocate(int width, int height);
    void applyParameters();

    GLuint m_name = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_opaque = false;
    Rect m_visible;
    bool m_sampledNearest = false;
    int m_contentLosses = 0;
    Filter m_minFilter = Filter::Linear;
    Filter m_magFilter = Filter::Linear;
    Wrap m_wrapS = Wrap::Clamp;
    Wrap m_wrapT = Wrap::Clamp;
    ReloadSource m_reload;
    std::vector<unsigned char> m_savedTexels;  // read back before a context loss
};

}  // namespace tin
