/*
 * Turns pixels into a GL texture and keeps its sampling settings and alpha facts in step with it.
 * Images and premultiplied texels both end up in initWithData(), which resets the alpha facts,
 * gets a name and size from allocate(), uploads and then applies the parameters. Callers that know
 * more about the alpha record it only after that upload succeeds. Binds go through GLStateCache so
 * that its record of the bound texture matches GL.
 */
#include "engine/renderer/Texture2D.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

namespace {

GLint glFilter(Texture2D::Filter f) {
    return f == Texture2D::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
}
GLint glWrap(Texture2D::Wrap w) {
    return w == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}
bool isPowerOfTwo(int v) {
    // Subtracting one flips the lowest set bit and those below it, so only a single-bit value
    // gives zero: 64 & 63 is 0, but 96 & 95 is 64. Zero and negative sizes are rejected first.
    return v > 0 && (v & (v - 1)) == 0;
}

bool allOpaque(const Image* image) {
    const unsigned char* p = image->getData();
    // Alpha is the fourth byte of each texel, so the scan reads bytes 3, 7, 11 and so on, and
    // stops at the first one below 255.
    for (size_t i = 3; i < image->getDataLen(); i += 4) {
        if (p[i] != 255) return false;
    }
    return true;
}

}  // namespace

Texture2D::~Texture2D() {
    if (m_name) {
        // GL may hand a deleted name out again, so the cache must not go on remembering this one
        // as bound.
        GLStateCache::getInstance()->onTextureDeleted(m_name);
        glDeleteTextures(1, &m_name);
    }
}

Texture2D* Texture2D::createWithImage(const Image* image, Alpha alpha) {
    return createInitialised<Texture2D>(
        [&](Texture2D* texture) { return texture->initWithImage(image, alpha); });
}

bool Texture2D::initWithImage(const Image* image, Alpha alpha) {
    if (!image || image->isEmpty()) {
        TIN_LOGE("texture", "cannot make a texture of an empty image");
        return false;
    }
    const int w = image->getWidth(), h = image->getHeight();
    if (alpha == Alpha::Straight) return initWithData(image->getData(), w, h, false);
    // Opaque pictures are the same premultiplied or not; spare the copy.
    if (allOpaque(image)) {
        if (!initWithData(image->getData(), w, h, true)) return false;
        // Set after the upload because initWithData() clears it. The visible rectangle it leaves,
        // the whole texture, is already right for an opaque picture.
        m_opaque = true;
        return true;
    }
    std::vector<unsigned char> copy(image->getData(), image->getData() + image->getDataLen());
    return initWithTexels(premultiplyTexels(std::move(copy), w, h));
}

bool Texture2D::initWithTexels(const PremultipliedTexels& texels) {
    // The size check keeps GL from reading past the vector: 2x3 texels need exactly 24 bytes.
    // Widening to size_t before multiplying avoids int overflow.
    if (texels.width <= 0 || texels.height <= 0 ||
        texels.rgba.size() != static_cast<size_t>(texels.width) * static_cast<size_t>(texels.height) * 4) {
        TIN_LOGE("texture", "cannot make a texture of %dx%d texels in %zu bytes", texels.width, texels.height,
                 texels.rgba.size());
        return false;
    }
    if (!initWithData(texels.rgba.data(), texels.width, texels.height, true)) return false;
    m_opaque = texels.opaque;
    m_visible = texels.visible;
    return true;
}

bool Texture2D::allocate(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 if the query yields nothing; the upper limit is then not checked, and the
    // upload's own error check has to catch an oversized texture.
    if (width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        TIN_LOGE("texture", "texture size %dx%d not supported (max %d)", width, height, maxSize);
        return false;
    }
    // A second upload reuses the existing name, so whoever holds it sees the new contents. After a
    // context loss m_name is zeroed first, which makes this generate a fresh one.
    if (!m_name) glGenTextures(1, &m_name);
    if (!m_name) {
        TIN_LOGE("texture", "glGenTextures failed (no current context?)");
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool Texture2D::initWithData(const void* rgba, int width, int height, bool premultiplied) {
    m_opaque = false;
    m_visible = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    if (!allocate(width, height)) return false;
    m_premultiplied = premultiplied;
    GLStateCache::getInstance()->bindTextureForUpdate(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL errors persist until read, so older ones are cleared here; otherwise the check below
    // would blame this upload for them.
    discardStaleGLErrors("a texture upload");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Needed on every upload: GL's default minification filter expects mipmaps, and with only
    // level 0 present the texture would be incomplete. It also applies filters and wraps chosen
    // before the texture had a name.
    applyParameters();
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        TIN_LOGE("texture", "uploading a %dx%d texture failed (0x%04X)", width, height, error);
        return false;
    }
    return true;
}

bool Texture2D::updateSubImage(int x, int y, int width, int height, const void* rgba) {
    // A rectangle may touch the far edge but not cross it: in a 64-wide texture, x = 60 takes a
    // width of 4 but not 5.
    if (!m_name || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width ||
        y + height > m_height) {
        TIN_LOGE("texture", "sub-image %d,%d %dx%d outside the %dx%d texture", x, y, width, height, m_width,
                 m_height);
        return false;
    }
    // The new texels may be translucent or lie outside the old visible rectangle, so both facts
    // fall back to values that hold for any contents.
    m_opaque = false;
    m_visible = Rect(0, 0, static_cast<float>(m_width), static_cast<float>(m_height));
    GLStateCache::getInstance()->bindTextureForUpdate(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void Texture2D::setFilter(Filter minFilter, Filter magFilter) {
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    applyParameters();
}

void Texture2D::setSampledNearest(bool nearest) {
    if (nearest == m_sampledNearest) return;
    m_sampledNearest = nearest;
    applyParameters();
}

void Texture2D::setWrap(Wrap wrapS, Wrap wrapT) {
    bool npot = !isPowerOfTwo(m_width) || !isPowerOfTwo(m_height);
    // One repeating axis is enough to need the extension, and the fallback clamps both: 64x100
    // with Repeat only on S ends up clamped on S and T.
    if ((wrapS == Wrap::Repeat || wrapT == Wrap::Repeat) && npot && !hasGLExtension("GL_OES_texture_npot")) {
        TIN_LOGW("texture", "%dx%d texture cannot repeat on this driver; it keeps clamping", m_width,
                 m_height);
        wrapS = wrapT = Wrap::Clamp;
    }
    m_wrapS = wrapS;
    m_wrapT = wrapT;
    applyParameters();
}

void Texture2D::applyParameters() {
    if (!m_name) return;
    GLStateCache::getInstance()->bindTextureForUpdate(m_name);
    const Filter nearest = Filter::Nearest;
    // The nearest override is chosen here and never written to m_minFilter or m_magFilter, so
    // turning it off brings the chosen filters back.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(m_sampledNearest ? nearest : m_minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(m_sampledNearest ? nearest : m_magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(m_wrapT));
}

}  // namespace tin
