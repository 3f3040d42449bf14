// The floor of the start-up benchmark: the least a program can do to put a
// picture on a screen here. It makes a headless EGL context as the game's
// runner does (Mesa's surfaceless platform), a 1136 x 640 colour buffer,
// draws one textured quad over it, reads the frame back and says "drawn".
// Nothing of the game or its engine is linked in.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kTexture = 256;

// Returns 1 so that main can use the result directly as its exit status.
int fail(const char* what) {
    std::fprintf(stderr, "egl_floor: %s failed\n", what);
    return 1;
}

// Gives 0 when the source does not compile. Attaching 0 adds no shader, so the link in
// makeProgram() then fails and reports the problem.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

bool makeContext() {
    // The entry point belongs to an EGL extension and is looked up at run time. If it is absent,
    // the display stays EGL_NO_DISPLAY and the function returns false.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    // The surface type is set to 0 because EGL otherwise asks for window support by default, which
    // a display without surfaces need not offer.
    const EGLint attributes[] = {EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE,
                                 0,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested too.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0) return false;
    // The bound API decides what kind of context eglCreateContext makes, so it is set first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    // The context is made current with no surface, which leaves nothing to draw into until
    // makeFramebuffer() has run.
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

// Needs the current context. The framebuffer stays bound on return, and the clear, the draw and
// the read in main all rely on that.
void makeFramebuffer() {
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
}

GLuint makeProgram() {
    // Texture coordinates are derived from the position: -1 becomes 0 and 1 becomes 1, so the
    // picture spans the whole quad.
    const char* vertex =
        "attribute vec2 a_position;\n"
        "varying vec2 v_uv;\n"
        "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
    const char* fragment =
        "precision mediump float;\n"
        "uniform sampler2D u_texture;\n"
        "varying vec2 v_uv;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    // A bound location takes effect at the next link, so this comes before glLinkProgram. main
    // feeds the positions through the same index 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

void uploadTexture() {
    std::vector<unsigned char> pixels(kTexture * kTexture * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // i / 4 is the pixel's index, so red grows with the column and green with the row: pixel
        // 300 has red 44 and green 1.
        pixels[i] = static_cast<unsigned char>(i / 4 % kTexture);
        pixels[i + 1] = static_cast<unsigned char>(i / 4 / kTexture);
        pixels[i + 2] = 128;
        pixels[i + 3] = 255;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with only one level uploaded, the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTexture, kTexture, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace

int main() {
    if (!makeContext()) return fail("the EGL context");
    makeFramebuffer();
    const GLuint program = makeProgram();
    if (!program) return fail("the shader program");
    uploadTexture();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    // Corners in strip order: bottom left, bottom right, top left, top right. No array buffer is
    // bound, so GL reads them from this array during the draw call.
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<unsigned char> frame(static_cast<size_t>(kWidth) * kHeight * 4);
    // Reading the pixels waits for the drawing to complete, so "drawn" is not printed while the
    // quad is still queued.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    // Byte 3 is the alpha of the bottom left pixel; the clear colour and the texture are both
    // opaque, so it has to be 255.
    if (glGetError() != GL_NO_ERROR || frame[3] != 255) return fail("drawing the quad");
    std::printf("drawn\n");
    std::fflush(stdout);
    return 0;
}
