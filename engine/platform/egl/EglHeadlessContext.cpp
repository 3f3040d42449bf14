/*
 * Creates a GLES 2.0 context without a window, trying two routes in turn, and gives it a
 * framebuffer that serves as the screen. The first route makes a context current with no EGL
 * surface and builds a framebuffer object from renderbuffers. If any step of it fails, it is
 * undone and a pbuffer on the default display is tried, where framebuffer 0 is the screen.
 * m_surface tells the two apart afterwards: it stays EGL_NO_SURFACE on the first route, which is
 * the one that can be resized. GL calls here need this object's context to be current, so
 * makeCurrent() comes before any of them.
 */
#include "engine/platform/egl/EglHeadlessContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace tin {

namespace {

// Matches whole names in a space-separated list; a plain substring search would accept a longer
// name that merely starts with the wanted one. With "AB" in "ABC AB", the hit at 0 is followed by
// 'C' and rejected, the search resumes at 2, and the hit at 4 has a space before it and the
// terminator after it. A null list, as from a failed query, counts as empty. The name must not be
// empty, because the search advances by its length.
bool listsExtension(const char* all, const char* name) {
    if (!all) return false;
    size_t length = std::strlen(name);
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += length) {
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

// The channel, depth and stencil sizes are minimums, so the config returned may have more bits
// than asked for. The surface type is a bit mask, and 0 demands no bit.
bool chooseConfig(EGLDisplay display, EGLint surfaceType, EGLConfig* config) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 surfaceType,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be tested before the
    // config is used.
    return eglChooseConfig(display, attributes, config, 1, &count) && count > 0;
}

// Needs a current context, as glGetString has no list to give without one.
bool hasExtension(const char* name) {
    return listsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

}  // namespace

// On success the context is already current on the calling thread. A half-built object is released
// on return, and its destructor frees whatever initPbuffer() had made.
std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        TIN_LOGE("gl", "headless context needs a positive size, got %dx%d", width, height);
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> context(new EglHeadlessContext());
    context->m_width = width;
    context->m_height = height;
    if (context->initSurfaceless()) return context;
    TIN_LOGW("gl", "EGL surfaceless platform unavailable; trying a pbuffer on the default display");
    if (context->initPbuffer()) return context;
    TIN_LOGE("gl", "no headless GLES 2.0 context could be created");
    return nullptr;
}

// Every failure leaves m_display and m_context empty, so that initPbuffer() can start afresh on
// the same object.
bool EglHeadlessContext::initSurfaceless() {
    // Without a display this asks for client extensions, which can be read before any display is
    // initialised.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!listsExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return false;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    m_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
        m_display = EGL_NO_DISPLAY;
        return false;
    }
    // The platform extension only provides the display; making a context current with no surface
    // needs this one as well.
    if (!listsExtension(eglQueryString(m_display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        TIN_LOGW("gl", "EGL display lacks EGL_KHR_surfaceless_context");
        eglTerminate(m_display);
        m_display = EGL_NO_DISPLAY;
        return false;
    }
    EGLConfig config = nullptr;
    // Surfaceless configs need no surface type; accept any.
    if (!chooseConfig(m_display, 0, &config) || !createContext(config) || !makeCurrent() ||
        !createOffscreenFramebuffer()) {
        // The context is released first, since EGL defers destroying one that is still current.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
        m_context = EGL_NO_CONTEXT;
        eglTerminate(m_display);
        m_display = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

// Failures after eglInitialize keep m_display and any surface or context made so far; the
// destructor cleans them up.
bool EglHeadlessContext::initPbuffer() {
    m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
        TIN_LOGE("gl", "eglInitialize failed on the default display (0x%04X)", eglGetError());
        m_display = EGL_NO_DISPLAY;
        return false;
    }
    EGLConfig config = nullptr;
    if (!chooseConfig(m_display, EGL_PBUFFER_BIT, &config)) {
        TIN_LOGE("gl", "no RGBA8 GLES 2.0 pbuffer config on the default display");
        return false;
    }
    const EGLint attributes[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, attributes);
    if (m_surface == EGL_NO_SURFACE) {
        TIN_LOGE("gl", "eglCreatePbufferSurface failed (0x%04X)", eglGetError());
        return false;
    }
    // A failed surfaceless attempt may have left a name from its destroyed context here.
    m_framebuffer = 0;
    return createContext(config) && makeCurrent();
}

bool EglHeadlessContext::createContext(EGLConfig config) {
    // eglCreateContext makes a context for the currently bound API, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, attributes);
    if (m_context == EGL_NO_CONTEXT) {
        TIN_LOGE("gl", "eglCreateContext (GLES 2.0) failed (0x%04X)", eglGetError());
        return false;
    }
    return true;
}

// Leaves the new framebuffer bound, cleared to opaque black and with a full-size viewport. The GL
// calls are issued directly, so GLStateCache does not learn of the new binding and viewport.
bool EglHeadlessContext::createOffscreenFramebuffer() {
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    // GLES 2.0 itself guarantees no 8-bit colour renderbuffer; without the extension colour drops
    // to 4 bits per channel.
    bool rgba8 = hasExtension("GL_OES_rgb8_rgba8");
    glRenderbufferStorage(GL_RENDERBUFFER, rgba8 ? GL_RGBA8_OES : GL_RGBA4, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    // One packed buffer serves both attachments, and the second name stays 0.
    if (hasExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &m_depthStencilBuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencilBuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthStencilBuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthStencilBuffers[0]);
    } else {
        // Without the packed format, separate buffers are used and depth falls to 16 bits.
        glGenRenderbuffers(2, m_depthStencilBuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencilBuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthStencilBuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencilBuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthStencilBuffers[1]);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Drivers may refuse a combination of attachments, which shows only here, once all are in
    // place.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        TIN_LOGE("gl", "offscreen screen framebuffer incomplete (0x%04X)", status);
        return false;
    }
    glViewport(0, 0, m_width, m_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TIN_LOGI("gl", "headless GLES context %dx%d: %s", m_width, m_height,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// With no surface, m_surface is EGL_NO_SURFACE for both draw and read, which is valid only with
// the surfaceless extension.
bool EglHeadlessContext::makeCurrent() {
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        TIN_LOGE("gl", "eglMakeCurrent failed (0x%04X)", eglGetError());
        return false;
    }
    return true;
}

void EglHeadlessContext::swapBuffers() {
    // Nothing is presented; finishing keeps frame timing honest for scripted
    // runs that read the framebuffer afterwards.
    glFlush();
}

// The framebuffer's name may change, so getDefaultFramebuffer() has to be read again after a
// resize.
bool EglHeadlessContext::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0 || !isSurfaceless() || !makeCurrent()) {
        TIN_LOGE("gl", "the headless screen cannot become %dx%d", width, height);
        return false;
    }
    // An unchanged size keeps the framebuffer and its content.
    if (width == m_width && height == m_height) return true;
    deleteOffscreenFramebuffer();
    m_width = width;
    m_height = height;
    return createOffscreenFramebuffer();
}

// Zeroing the names makes a second call harmless.
void EglHeadlessContext::deleteOffscreenFramebuffer() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
    // GL ignores zeros in this list, which covers the packed case and the pbuffer.
    glDeleteRenderbuffers(2, m_depthStencilBuffers);
    m_framebuffer = 0;
    m_colorBuffer = 0;
    m_depthStencilBuffers[0] = m_depthStencilBuffers[1] = 0;
}

EglHeadlessContext::~EglHeadlessContext() {
    if (m_display == EGL_NO_DISPLAY) return;
    // GL names can be deleted only while their context is current. If that fails they go with the
    // context, which shares its objects with no other.
    if (m_context != EGL_NO_CONTEXT && eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        deleteOffscreenFramebuffer();
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    // Comes last, because the calls above need an initialised display.
    eglTerminate(m_display);
}

}  // namespace tin
