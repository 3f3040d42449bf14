#pragma once
// Mirror of the GL state the renderer changes most, so that a call which
// would set what is already set is skipped. The framebuffer and the viewport
// are bound lazily: bindFramebuffer()/setViewport() only record the wish and
// applyTarget() issues the calls right before something draws, clears or
// reads. A render target that ends and begins again before anything draws
// elsewhere therefore costs no bind at all.
//
// Rules for code that issues GL calls of its own (a stencil set-up, a custom
// batch): call applyTarget() before drawing, clearing or reading pixels, go
// through this cache for the state it mirrors, and call invalidate() after
// changing any of that state behind its back. Objects deleted while bound
// must be reported (Texture2D, GLProgram and RenderTexture do this).
//
// One instance per process; it describes the current context. Main thread.
#include <cstdint>

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GL.h"

namespace tin {

struct Viewport {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
    bool operator==(const Viewport& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Viewport& o) const { return !(*this == o); }
};

class GLStateCache {
public:
    static constexpr unsigned kMaxTextureUnits = 16;

    // Number of GL calls actually issued, per kind (what the cache could not skip).
    struct Counters {
        uint64_t framebufferBinds = 0;
        uint64_t viewportCalls = 0;
        uint64_t programBinds = 0;
        uint64_t activeTextureCalls = 0;
        uint64_t textureBinds = 0;
        uint64_t blendCalls = 0;  // glEnable/glDisable(GL_BLEND) and glBlendFunc
        uint64_t bufferBinds = 0;
        uint64_t attribArrayCalls = 0;
    };

    static GLStateCache* getInstance();

    // Forgets everything known: the next request of each kind issues its GL
    // call. Call after outside code changed the state behind the cache.
    void invalidate();
    // A new context is current (GL names made before are not valid in it);
    // `defaultFramebuffer` is what the screen draws into. Also invalidates.
    void resetForNewContext(GLuint defaultFramebuffer);
    void setDefaultFramebuffer(GLuint framebuffer) { m_defaultFramebuffer = framebuffer; }
    GLuint getDefaultFramebuffer() const { return m_defaultFramebuffer; }

    // Lazily bound draw target.
    void bindFramebuffer(GLuint framebuffer) { m_wantedFramebuffer = framebuffer; }
    GLuint getFramebuffer() const { return m_wantedFramebuffer; }
    void setViewport(const Viewport& viewport) { m_wantedViewport = viewport; }
    void setViewport(GLint x, GLint y, GLsizei w, GLsizei h) { setViewport(Viewport{x, y, w, h}); }
    const Viewport& getViewport() const { return m_wantedViewport; }
    // Issues the pending framebuffer bind and viewport, if they differ from GL's.
    void applyTarget();

    void useProgram(GLuint program);
    GLuint getProgram() const { return m_program; }
    // Binds a 2D texture to a unit (glActiveTexture only when the unit changes).
    void bindTexture(unsigned unit, GLuint texture);
    // Binds on the active unit, whichever it is (uploads and parameter changes).
    void bindTextureForUpdate(GLuint texture);
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void bindArrayBuffer(GLuint buffer);
    void bindElementArrayBuffer(GLuint buffer);
    // Enables exactly the vertex attribute arrays whose bits are set.
    void setEnabledAttribArrays(uint32_t mask);

    // Deleted objects: GL unbinds them, so the mirror must forget them too
    // (GL hands the same names out again).
    void onTextureDeleted(GLuint texture);
    void onProgramDeleted(GLuint program);
    void onFramebufferDeleted(GLuint framebuffer);
    void onBufferDeleted(GLuint buffer);

    // Bumped by invalidate(); lets helpers that keep state of their own
    // (vertex pointers) notice that the context may have changed.
    uint64_t getGeneration() const { return m_generation; }
    // Bumped by resetForNewContext(): GL objects made before are gone.
    uint64_t getContextGeneration() const { return m_contextGeneration; }

    const Counters& getCounters() const { return m_counters; }
    void resetCounters() { m_counters = Counters(); }

private:
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    static constexpr GLuint kUnknownEnum = 0xFFFFFFFFu;

    GLuint m_defaultFramebuffer = 0;
    GLuint m_wantedFramebuffer = 0;
    GLuint m_boundFramebuffer = kUnknown;
    Viewport m_wantedViewport;
    Viewport m_boundViewport{-1, -1, -1, -1};
    GLuint m_program = kUnknown;
    GLenum m_activeUnit = kUnknownEnum;
    GLuint m_textures[kMaxTextureUnits];
    BlendFunc m_blend{kUnknownEnum, kUnknownEnum};
    int m_blendEnabled = -1;  // -1 unknown, 0 off, 1 on
    GLuint m_arrayBuffer = kUnknown;
    GLuint m_elementBuffer = kUnknown;
    uint32_t m_attribArrays = 0;
    bool m_attribArraysKnown = false;
    uint64_t m_generation = 0;
    uint64_t m_contextGeneration = 0;
    Counters m_counters;

    GLStateCache();
};

}  // namespace tin
