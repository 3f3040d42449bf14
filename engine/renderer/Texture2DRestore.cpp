// What a texture does when the GL context is lost and made again.
#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Texture2D.h"

namespace tin {

namespace {

// The texels of an RGBA texture, in its own row order, through a
// framebuffer it is attached to (GL ES 2.0 cannot read a texture directly).
bool readTexels(GLuint texture, int width, int height, std::vector<unsigned char>* out) {
    GLStateCache* cache = GLStateCache::getInstance();
    GLuint wanted = cache->getFramebuffer();
    Viewport wantedViewport = cache->getViewport();
    discardStaleGLErrors("a texture's read-back");
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    cache->bindFramebuffer(framebuffer);
    cache->applyTarget();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        out->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out->data());
        ok = checkGLError("a texture's read-back") == GL_NO_ERROR;
    }
    cache->onFramebufferDeleted(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    cache->bindFramebuffer(wanted);
    cache->setViewport(wantedViewport);
    if (!ok) out->clear();
    return ok;
}

}  // namespace

void Texture2D::saveBeforeContextLoss() {
    if (m_reload || !m_name || m_width <= 0 || m_height <= 0) return;
    if (!readTexels(m_name, m_width, m_height, &m_savedTexels)) {
        TIN_LOGE("texture", "cannot read back a %dx%d texture before the context goes; it will be blank",
                 m_width, m_height);
    }
}

void Texture2D::restoreInNewContext() {
    if (!m_name && m_width == 0) return;  // never uploaded
    m_name = 0;                           // a name of the old context
    bool premultiplied = m_premultiplied;
    bool ok = false;
    if (m_reload) {
        ok = m_reload(this);
        if (!ok) TIN_LOGE("texture", "the source of a %dx%d texture is gone; it is blank", m_width, m_height);
    } else if (!m_savedTexels.empty()) {
        // The same texels: what was known of their alpha still holds.
        const bool opaque = m_opaque;
        const Rect visible = m_visible;
        ok = initWithData(m_savedTexels.data(), m_width, m_height, premultiplied);
        if (ok) {
            m_opaque = opaque;
            m_visible = visible;
        }
    } else {
        TIN_LOGW("texture", "a %dx%d texture had nothing saved before the context went; it is blank", m_width,
                 m_height);
    }
    if (!ok) {
        // Transparent rather than whatever the driver leaves in new memory: a
        // canvas painted on afterwards must not show (or save) garbage.
        const std::vector<unsigned char> blank(
            static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
        initWithData(blank.data(), m_width, m_height, premultiplied);
        ++m_contentLosses;
    }
    dropSavedContents();
}

}  // namespace tin
