/*
 * Remembers the GL state last set and drops calls that would set it again, counting those that go
 * through. This works only while binds, blending and attribute arrays are changed through here;
 * after GL calls made elsewhere, invalidate() must run. Owners of GL names report deletions
 * through the onDeleted methods, because GL reuses numbers and a remembered one could pass for a
 * new object.
 */
#include "engine/renderer/GLStateCache.h"

namespace tin {

namespace {
// GL ES 2.0 guarantees at least 8 vertex attributes, so indices 0 to 7 are valid in any context.
constexpr unsigned kTrackedAttribArrays = 8;
}

GLStateCache* GLStateCache::getInstance() {
    // Never destroyed: textures and programs released during exit still report here.
    static GLStateCache* cache = new GLStateCache();
    return cache;
}

GLStateCache::GLStateCache() {
    invalidate();
}

// Sets the remembered state to values no real request should equal, so the next request reaches
// GL. The wanted framebuffer and viewport stay, and applyTarget() sets them again.
void GLStateCache::invalidate() {
    m_boundFramebuffer = kUnknown;
    m_boundViewport = Viewport{-1, -1, -1, -1};
    m_program = kUnknown;
    m_activeUnit = kUnknownEnum;
    for (GLuint& t : m_textures) t = kUnknown;
    m_blend = BlendFunc{kUnknownEnum, kUnknownEnum};
    m_blendEnabled = -1;
    m_arrayBuffer = kUnknown;
    m_elementBuffer = kUnknown;
    m_attribArraysKnown = false;
    ++m_generation;
}

void GLStateCache::resetForNewContext(GLuint defaultFramebuffer) {
    m_defaultFramebuffer = defaultFramebuffer;
    // A wanted name from the old context means nothing in the new one, so the target falls back to
    // the default framebuffer.
    m_wantedFramebuffer = defaultFramebuffer;
    ++m_contextGeneration;
    invalidate();
}

// Wanted and bound targets are kept apart, so switching the target and back before this call costs
// nothing in GL.
void GLStateCache::applyTarget() {
    if (m_boundFramebuffer != m_wantedFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_wantedFramebuffer);
        m_boundFramebuffer = m_wantedFramebuffer;
        ++m_counters.framebufferBinds;
    }
    if (m_boundViewport != m_wantedViewport) {
        glViewport(m_wantedViewport.x, m_wantedViewport.y, m_wantedViewport.width, m_wantedViewport.height);
        m_boundViewport = m_wantedViewport;
        ++m_counters.viewportCalls;
    }
}

void GLStateCache::useProgram(GLuint program) {
    if (m_program == program) return;
    glUseProgram(program);
    m_program = program;
    ++m_counters.programBinds;
}

void GLStateCache::bindTexture(unsigned unit, GLuint texture) {
    if (unit >= kMaxTextureUnits) return;
    // A hit returns without making the unit active, so callers must not assume that `unit` is the
    // active one afterwards.
    if (m_textures[unit] == texture) return;
    GLenum unitEnum = GL_TEXTURE0 + unit;
    if (m_activeUnit != unitEnum) {
        glActiveTexture(unitEnum);
        m_activeUnit = unitEnum;
        ++m_counters.activeTextureCalls;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    m_textures[unit] = texture;
    ++m_counters.textureBinds;
}

// Binds to the active unit, where glTexImage2D and glTexParameteri act. If texture 5 is on unit 2
// while unit 0 is active, it is bound to unit 0 too, replacing what that unit held.
void GLStateCache::bindTextureForUpdate(GLuint texture) {
    if (m_activeUnit == kUnknownEnum) {
        bindTexture(0, texture);
        return;
    }
    bindTexture(m_activeUnit - GL_TEXTURE0, texture);
}

void GLStateCache::setBlendFunc(const BlendFunc& blend) {
    if (blend.isDisabled()) {
        if (m_blendEnabled != 0) {
            glDisable(GL_BLEND);
            m_blendEnabled = 0;
            ++m_counters.blendCalls;
        }
        // The remembered factors stay valid, since glDisable does not change them; enabling again
        // with the same pair takes one call.
        return;
    }
    if (m_blendEnabled != 1) {
        glEnable(GL_BLEND);
        m_blendEnabled = 1;
        ++m_counters.blendCalls;
    }
    if (m_blend != blend) {
        glBlendFunc(blend.src, blend.dst);
        m_blend = blend;
        ++m_counters.blendCalls;
    }
}

void GLStateCache::bindArrayBuffer(GLuint buffer) {
    if (m_arrayBuffer == buffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    m_arrayBuffer = buffer;
    ++m_counters.bufferBinds;
}

void GLStateCache::bindElementArrayBuffer(GLuint buffer) {
    if (m_elementBuffer == buffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    m_elementBuffer = buffer;
    ++m_counters.bufferBinds;
}

// Bit i of the mask stands for attribute i. Going from 7 to 3 makes one call, disabling array 2;
// after invalidate() all 8 are set.
void GLStateCache::setEnabledAttribArrays(uint32_t mask) {
    for (unsigned i = 0; i < kTrackedAttribArrays; ++i) {
        uint32_t bit = 1u << i;
        bool want = (mask & bit) != 0;
        bool have = (m_attribArrays & bit) != 0;
        if (m_attribArraysKnown && want == have) continue;
        if (want) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
        ++m_counters.attribArrayCalls;
    }
    m_attribArrays = mask;
    m_attribArraysKnown = true;
}

void GLStateCache::onTextureDeleted(GLuint texture) {
    // Deleting a texture makes GL bind 0 wherever it was bound in the current context, and the
    // record follows that on each unit.
    for (GLuint& t : m_textures) {
        if (t == texture) t = 0;
    }
}

void GLStateCache::onProgramDeleted(GLuint program) {
    // A program deleted while in use stays in use until another is bound.
    if (m_program == program) m_program = kUnknown;
}

void GLStateCache::onFramebufferDeleted(GLuint framebuffer) {
    // GL falls back to framebuffer 0 when the bound one is deleted, but the default target may
    // have another name. Bound and wanted can then differ, and applyTarget() binds the default.
    if (m_boundFramebuffer == framebuffer) m_boundFramebuffer = 0;
    if (m_wantedFramebuffer == framebuffer) m_wantedFramebuffer = m_defaultFramebuffer;
}

void GLStateCache::onBufferDeleted(GLuint buffer) {
    if (m_arrayBuffer == buffer) m_arrayBuffer = 0;
    if (m_elementBuffer == buffer) m_elementBuffer = 0;
}

}  // namespace tin
