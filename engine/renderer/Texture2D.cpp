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
    return v > 0 && (v & (v - 1)) == 0;
}

bool isOpaque(const Image* image) {
    const unsigned char* p = image->getData();
    for (size_t i = 3; i < image->getDataLen(); i += 4) {
        if (p[i] != 255) return false;
    }
    return true;
}

std::vector<unsigned char> premultiplied(const Image* image) {
    std::vector<unsigned char> out(image->getData(), image->getData() + image->getDataLen());
    for (size_t i = 0; i < out.size(); i += 4) {
        unsigned a = out[i + 3];
        // Rounded (c * a / 255), exact for a = 0 and a = 255.
        for (size_t c = 0; c < 3; ++c) {
            unsigned v = out[i + c] * a + 128;
            out[i + c] = static_cast<unsigned char>((v + (v >> 8)) >> 8);
        }
    }
    return out;
}

}  // namespace

Texture2D::~Texture2D() {
    if (m_name) {
        GLStateCache::getInstance()->onTextureDeleted(m_name);
        glDeleteTextures(1, &m_name);
    }
}

Texture2D* Texture2D::createWithImage(const Image* image, Alpha alpha) {
    auto* texture = new Texture2D();
    if (texture->initWithImage(image, alpha)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool Texture2D::initWithImage(const Image* image, Alpha alpha) {
    if (!image || image->isEmpty()) {
        TIN_LOGE("texture", "cannot make a texture of an empty image");
        return false;
    }
    // Opaque pictures are the same premultiplied or not; spare the copy.
    if (alpha == Alpha::Straight || isOpaque(image)) {
        return initWithData(image->getData(), image->getWidth(), image->getHeight(),
                            alpha == Alpha::Premultiply);
    }
    std::vector<unsigned char> pixels = premultiplied(image);
    return initWithData(pixels.data(), image->getWidth(), image->getHeight(), true);
}

bool Texture2D::allocate(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        TIN_LOGE("texture", "texture size %dx%d not supported (max %d)", width, height, maxSize);
        return false;
    }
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
    if (!allocate(width, height)) return false;
    m_premultiplied = premultiplied;
    GLStateCache::getInstance()->bindTextureForUpdate(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    discardStaleGLErrors("a texture upload");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    applyParameters();
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        TIN_LOGE("texture", "uploading a %dx%d texture failed (0x%04X)", width, height, error);
        return false;
    }
    return true;
}

bool Texture2D::updateSubImage(int x, int y, int width, int height, const void* rgba) {
    if (!m_name || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width ||
        y + height > m_height) {
        TIN_LOGE("texture", "sub-image %d,%d %dx%d outside the %dx%d texture", x, y, width, height, m_width,
                 m_height);
        return false;
    }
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

void Texture2D::setWrap(Wrap wrapS, Wrap wrapT) {
    bool npot = !isPowerOfTwo(m_width) || !isPowerOfTwo(m_height);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(m_minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(m_magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(m_wrapT));
}

}  // namespace tin
