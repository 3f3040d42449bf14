/*
 * Draws the view's frames off screen through EGL and lets a test read them back, with one
 * process-wide record of display, context and pbuffer shared by the natives. A context has to be
 * made before a window, and reading pixels needs both. The two drop functions release their object
 * and reset its handle, so either can be made again while the display stays open.
 */
#ifndef TIN_JNI_TEST_SKIP
#include "HostShimNatives.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace hosttest {
namespace {

// The EGL_NO_ values double as state: a handle still holding one means that object does not exist,
// and the natives below test for this before acting.
struct Surface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0, height = 0;
};
// Room for one context and one window: makeContext and makeWindow overwrite the stored handle, so
// the matching drop comes before a second make.
Surface g_surface;

EGLDisplay openDisplay() {
    // Asked without a display, EGL lists its client extensions, or returns null where it has no
    // such list; hence the null check below.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    // The surfaceless platform needs no window system, so the tests can run on a machine without a
    // screen.
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay) {
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    // Reached when the extension is missing and also when its display could not be had.
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

EGLConfig chooseConfig(EGLDisplay display) {
    // Attribute and value in pairs up to EGL_NONE. The sizes are minimums: depth 0 asks for
    // nothing, stencil 8 rules out any config without a stencil buffer.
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
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when nothing matches, with a count of 0, so both are checked.
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

// The EGL context of the view's GL thread (not current until it has a window).
jboolean JNICALL makeContext(JNIEnv*, jclass) {
    // Opened by the first call and kept across dropContext; after a failure the next call tries
    // again.
    if (g_surface.display == EGL_NO_DISPLAY) g_surface.display = openDisplay();
    if (g_surface.display == EGL_NO_DISPLAY) return JNI_FALSE;
    EGLConfig config = chooseConfig(g_surface.display);
    if (!config) return JNI_FALSE;
    // Without this attribute EGL would make an OpenGL ES 1 context.
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_surface.context = eglCreateContext(g_surface.display, config, EGL_NO_CONTEXT, version);
    return g_surface.context != EGL_NO_CONTEXT ? JNI_TRUE : JNI_FALSE;
}

// Like a device dropping the context: every GL object of the game goes with it.
void JNICALL dropContext(JNIEnv*, jclass) {
    if (g_surface.context == EGL_NO_CONTEXT) return;
    // Released first, because EGL puts off destroying a context that is still current. The release
    // counts for the calling thread alone, so this must run on the GL thread.
    eglMakeCurrent(g_surface.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_surface.display, g_surface.context);
    g_surface.context = EGL_NO_CONTEXT;
}

// The window's surface (a pbuffer of the view's size), made current with the
// context on the calling thread, the view's GL thread.
jboolean JNICALL makeWindow(JNIEnv*, jclass, jint width, jint height) {
    if (g_surface.context == EGL_NO_CONTEXT) return JNI_FALSE;
    // The same request as in makeContext, so the pbuffer's config fits the context; eglMakeCurrent
    // refuses a mismatched pair.
    EGLConfig config = chooseConfig(g_surface.display);
    if (!config) return JNI_FALSE;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface.surface = eglCreatePbufferSurface(g_surface.display, config, size);
    if (g_surface.surface == EGL_NO_SURFACE) return JNI_FALSE;
    g_surface.width = width;
    g_surface.height = height;
    return eglMakeCurrent(g_surface.display, g_surface.surface, g_surface.surface, g_surface.context)
               ? JNI_TRUE
               : JNI_FALSE;
}

// The window goes (the context may stay): nothing is current any more.
void JNICALL dropWindow(JNIEnv*, jclass) {
    if (g_surface.surface == EGL_NO_SURFACE) return;
    // The context handle is left alone: a later makeWindow binds the same context, with its
    // textures, to a new pbuffer.
    eglMakeCurrent(g_surface.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(g_surface.display, g_surface.surface);
    g_surface.surface = EGL_NO_SURFACE;
}

// The window surface as GL reads it: RGBA, rows from the bottom.
jbyteArray JNICALL readPixels(JNIEnv* env, jclass, jint width, jint height) {
    if (g_surface.context == EGL_NO_CONTEXT || g_surface.surface == EGL_NO_SURFACE) return nullptr;
    // Four bytes a pixel: 1136 by 640 gives 2,907,520 bytes.
    jsize length = width * height * 4;
    std::vector<jbyte> bytes(static_cast<size_t>(length));
    // Behind the engine's state cache: put its binding back afterwards.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Framebuffer 0 is the pbuffer; with a render target of the engine still bound, that would be
    // read instead.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An RGBA row is a multiple of 4 bytes at any width, so GL adds no padding and the rows fill
    // the buffer exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    jbyteArray pixels = env->NewByteArray(length);
    // A null array means a pending OutOfMemoryError, under which no further array call may be
    // made.
    if (pixels) env->SetByteArrayRegion(pixels, 0, length, bytes.data());
    return pixels;
}

// Taken wherever the view's Java lock hands work between the threads (see
// GLThreadView.syncPoint).
std::mutex g_handOver;

// The lock is let go at once: what counts is that one thread's unlock comes before the next
// thread's lock, which orders their native memory accesses.
void JNICALL syncPoint(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(g_handOver);
}

// A task of the test, run on the GL thread (see HostDriver::onGLThread).
void JNICALL runTask(JNIEnv*, jclass, jlong task) {
    (*reinterpret_cast<std::function<void()>*>(task))();
}

}  // namespace

// Names and signatures must match the native methods declared in Java, "(II)[B" being two ints in
// and a byte array out; a mismatch makes RegisterNatives fail.
bool registerShimNatives(JNIEnv* env, jclass shim, jclass view) {
    const JNINativeMethod viewMethods[] = {
        {const_cast<char*>("makeContext"), const_cast<char*>("()Z"), reinterpret_cast<void*>(makeContext)},
        {const_cast<char*>("dropContext"), const_cast<char*>("()V"), reinterpret_cast<void*>(dropContext)},
        {const_cast<char*>("makeWindow"), const_cast<char*>("(II)Z"), reinterpret_cast<void*>(makeWindow)},
        {const_cast<char*>("dropWindow"), const_cast<char*>("()V"), reinterpret_cast<void*>(dropWindow)},
        {const_cast<char*>("readPixels"), const_cast<char*>("(II)[B"), reinterpret_cast<void*>(readPixels)},
        {const_cast<char*>("syncPoint"), const_cast<char*>("()V"), reinterpret_cast<void*>(syncPoint)},
    };
    const JNINativeMethod shimMethods[] = {
        {const_cast<char*>("runTask"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(runTask)},
    };
    // The view comes first; if it fails, the shim's class is not tried.
    return env->RegisterNatives(view, viewMethods, sizeof(viewMethods) / sizeof(viewMethods[0])) == JNI_OK &&
           env->RegisterNatives(shim, shimMethods, sizeof(shimMethods) / sizeof(shimMethods[0])) == JNI_OK;
}

}  // namespace hosttest
#endif
