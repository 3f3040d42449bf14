// An idle colouring frame (the scene open on a picture, nothing touched,
// the character going through its idle animations) in units of one blended
// full-screen textured quad, drawn by this program with GL calls of its own
// on the same headless 1136 x 640 screen. Frames and quads alternate, each
// timed between glFinish calls, so that both see the same load; the ratio
// is of their medians.
#include <algorithm>
#include <chrono>
#include <vector>

#include "Scene/LoadingLayer.h"
#include "engine/app/Director.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/ui/ImageView.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

// Frame and quad pairs per benchmark iteration. With 600 samples the median is the element at
// index 300 after sorting.
constexpr int kSamples = 600;

// Positions are already clip coordinates, so corners at -1 and 1 cover the viewport without any
// matrix.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The precision line is required: GLSL ES gives fragment shaders no default precision for floats.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

// Compile errors are not read here. A shader that failed to compile cannot link, so the
// constructor's link check reports it through ok(). The caller owns the returned shader.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One textured quad over the whole screen, blended "over" with premultiplied
// alpha, from a texture of the screen's size (a half-transparent gradient).
class FullScreenQuad {
public:
    // Needs a current GL context. With w and h equal to the screen's size, each pixel samples
    // about one texel.
    FullScreenQuad(int w, int h) {
        m_program = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        // Locations take effect at link time, so they are bound before glLinkProgram; draw()
        // relies on 0 and 1.
        glBindAttribLocation(m_program, 0, "a_position");
        glBindAttribLocation(m_program, 1, "a_uv");
        glLinkProgram(m_program);
        // The program still holds both shaders, so GL only marks them here and frees them along
        // with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        m_ok = linked != 0;
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                // Alpha rises from left to right: at w = 1136, x = 0 gives 64 and x = 1135 gives
                // 64 + 127 = 191, so no pixel is fully opaque or fully clear.
                const auto a = static_cast<unsigned char>(64 + 128 * x / w);
                // No colour channel may exceed alpha, as premultiplied pixels require. Halfway
                // down, with a = 128, red, green and blue are all 64.
                p[0] = static_cast<unsigned char>(a * y / h);
                p[1] = static_cast<unsigned char>(a / 2);
                p[2] = static_cast<unsigned char>(a - a * y / h);
                p[3] = a;
            }
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // The default minifying filter expects mipmaps, and none are uploaded, so the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // OpenGL ES 2 samples textures whose sides are not powers of two only with clamped edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Four corners in strip order, each x, y, u, v. v is 1 at the bottom and 0 at the top, so
        // the first pixel row lands at the top.
        const float vertices[] = {-1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0};
        glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        tin::GLStateCache::getInstance()->invalidate();
    }

    // Runs GL calls, so the context must outlive the quad.
    ~FullScreenQuad() {
        glDeleteBuffers(1, &m_buffer);
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
        tin::GLStateCache::getInstance()->invalidate();
    }

    bool ok() const { return m_ok; }

    // Sets the state it needs on every call, because an engine frame runs between two quads and
    // leaves its own behind.
    void draw(GLuint framebuffer, int w, int h) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        // Arrays left enabled by the engine's frame would otherwise still take part in this draw.
        for (GLuint a = 0; a < 8; ++a) glDisableVertexAttribArray(a);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // Each vertex takes 16 bytes: the position starts at byte 0, the texture coordinates at
        // byte 8.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The engine's state cache must not trust what it last set.
        tin::GLStateCache::getInstance()->invalidate();
    }

private:
    GLuint m_program = 0, m_texture = 0, m_buffer = 0;
    bool m_ok = false;
};

// The first glFinish drains work queued earlier, so it is not charged to this sample; the second
// makes the clock wait until the work's own GL commands are done.
template <typename F>
double finishedMs(F&& work) {
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    work();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep their order. An even count yields the upper of
// the two middle values, and no samples yield 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The scene as the child finds it once the loading layer is tapped away and
// the first pen's colours have slid in.
GameScene* idleScene() {
    GameScene* scene = tinbench::openScene(1, 1);
    tinbench::startColouring(scene, 0);
    tin::Director::getInstance()->advance(3.0f);
    return scene;
}

// The game has to start first, since it supplies the context that the quad's constructor draws on.
void BM_IdleFrameAndFullScreenQuad(benchmark::State& state) {
    tin::GLContext* context = tinbench::startGame();
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int w = static_cast<int>(context->getFrameSize().width);
    const int h = static_cast<int>(context->getFrameSize().height);
    FullScreenQuad quad(w, h);
    if (!quad.ok()) {
        state.SkipWithError("the quad's program does not link");
        return;
    }
    idleScene();
    tin::Director* director = tin::Director::getInstance();
    std::vector<double> frames, quads;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            frames.push_back(finishedMs([director] { director->mainLoop(); }));
            quads.push_back(
                finishedMs([&quad, context, w, h] { quad.draw(context->getDefaultFramebuffer(), w, h); }));
        }
    }
    tinbench::closeScene();
    const double frame = median(frames), one = median(quads);
    state.counters["idle_frame_ms"] = frame;
    state.counters["quad_ms"] = one;
    // Skips the division when the quad's median is 0, which is also what an empty sample list
    // gives.
    if (one > 0) tinbench::appendRatio("idle_frame_vs_fullscreen_quad", frame / one);
}

// One iteration is enough, as the loop inside collects all the samples itself.
BENCHMARK(BM_IdleFrameAndFullScreenQuad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The callback is empty because the ratio comes from medians that the benchmark has already
    // appended, not from the library's times.
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times&) {});
}
