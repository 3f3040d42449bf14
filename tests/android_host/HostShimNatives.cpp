/*
 * Gives the Java shim an offscreen OpenGL ES 2 surface and a way to read its pixels. The three
 * natives share one global surface record without a lock, and an EGL context is current on one
 * thread only, so they belong on the same thread. Creating opens the display on first use;
 * destroying drops context and surface but keeps the display for the next creation. Reading works
 * only between the two.
 */
#ifndef TIN_JNI_TEST_SKIP
#include "HostShimNatives.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace hosttest {
namespace {

// The EGL "no" values mark what does not exist. Width and height keep their last values after a
// destroy, so the context, not the size, tells whether there is something to read.
struct Surface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0, height = 0;
};
Surface g_surface;

EGLDisplay openDisplay() {
    // Asking without a display returns the client extensions, or null where EGL does not support
    // that query, hence the null check below.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    // The surfaceless platform needs no window system. The extension is checked as well as the
    // pointer, because eglGetProcAddress may return an address for a function that is not
    // supported.
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay) {
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

jboolean JNICALL createSurface(JNIEnv*, jclass, jint width, jint height) {
    // A failed opening leaves the record empty, so the next call tries again.
    if (g_surface.display == EGL_NO_DISPLAY) g_surface.display = openDisplay();
    if (g_surface.display == EGL_NO_DISPLAY) return JNI_FALSE;
    // Colour, alpha and stencil sizes are minimums; a depth of 0 asks for none and ranks configs
    // with less depth first.
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_DEPTH_SIZE,
                             0,
                             EGL_STENCIL_SIZE,
                             8,
                             EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // EGL reports success even when no config matches, so the count is checked too.
    if (!eglChooseConfig(g_surface.display, wanted, &config, 1, &count) || count < 1) return JNI_FALSE;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface.surface = eglCreatePbufferSurface(g_surface.display, config, size);
    // Without this attribute EGL would make an ES 1 context.
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_surface.context = eglCreateContext(g_surface.display, config, EGL_NO_CONTEXT, version);
    if (g_surface.surface == EGL_NO_SURFACE || g_surface.context == EGL_NO_CONTEXT) return JNI_FALSE;
    g_surface.width = width;
    g_surface.height = height;
    return eglMakeCurrent(g_surface.display, g_surface.surface, g_surface.surface, g_surface.context)
               ? JNI_TRUE
               : JNI_FALSE;
}

// Like a device dropping the context: every GL object of the game goes with it.
void JNICALL destroySurface(JNIEnv*, jclass) {
    if (g_surface.display == EGL_NO_DISPLAY) return;
    // Released first, because EGL puts off destroying a context or surface while it is current.
    eglMakeCurrent(g_surface.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // Each handle is checked by itself, so a creation that failed half way can be cleared too.
    if (g_surface.context != EGL_NO_CONTEXT) eglDestroyContext(g_surface.display, g_surface.context);
    if (g_surface.surface != EGL_NO_SURFACE) eglDestroySurface(g_surface.display, g_surface.surface);
    g_surface.context = EGL_NO_CONTEXT;
    g_surface.surface = EGL_NO_SURFACE;
}

// The window surface as GL reads it: RGBA, rows from the bottom.
jbyteArray JNICALL readPixels(JNIEnv* env, jclass) {
    if (g_surface.context == EGL_NO_CONTEXT) return nullptr;
    // Four bytes per pixel: 1136 x 640 takes 2,908,160 bytes.
    jsize length = g_surface.width * g_surface.height * 4;
    jbyteArray pixels = env->NewByteArray(length);
    if (!pixels) return nullptr;
    jbyte* bytes = env->GetByteArrayElements(pixels, nullptr);
    // Behind the engine's state cache: put its binding back afterwards.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Framebuffer 0 is the pbuffer itself; the engine may have left one of its own bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, g_surface.width, g_surface.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // The JVM may have handed out a copy; mode 0 writes it back to the array and frees it.
    env->ReleaseByteArrayElements(pixels, bytes, 0);
    return pixels;
}

}  // namespace

bool registerShimNatives(JNIEnv* env, jclass shim) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>("createSurface"), const_cast<char*>("(II)Z"),
         reinterpret_cast<void*>(createSurface)},
        {const_cast<char*>("destroySurface"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(destroySurface)},
        {const_cast<char*>("readPixels"), const_cast<char*>("()[B"), reinterpret_cast<void*>(readPixels)},
    };
    // Names and signatures must match the native methods the Java class declares, or the
    // registration fails.
    return env->RegisterNatives(shim, methods, sizeof(methods) / sizeof(methods[0])) == JNI_OK;
}

}  // namespace hosttest
#endif
