// Painting a 500-unit stroke with a 40-unit brush through the line-frame
// canvas against a plain GL loop that binds the canvas's framebuffer once
// and issues the same draws with the same program and per-stamp uniform.
#include <algorithm>
#include <cmath>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/QuadRenderer.h"
#include "engine/scene/RenderTextureNode.h"
#include "engine/scene/Sprite.h"
#include "support/PaintingBench.h"
#include "support/Ratio.h"

namespace {

constexpr int kW = 1024, kH = 768;
// The stroke runs 500 units across and 80 up, so about 506 units along its slope.
const tin::Vec2 kFrom(-250, -40), kTo(250, 40);  // world points, the canvas centred on (0, 0)

// The painted canvas that both benchmarks share, so they measure the same brush, target and
// stroke. canvas stays null without a GL context, and each benchmark tests that before using it.
struct Fixture {
    ScribbleLineFrameNode* canvas = nullptr;
    tinbench::EndWatch watch;
    Fixture() {
        if (!tinbench::benchContext()) return;
        canvas = ScribbleLineFrameNode::create(tin::Size(kW, kH));
        // The fixture holds its own reference and never gives it up, as it lives until the process
        // ends.
        canvas->retain();
        // The delegate has to be in place before setPattern, because waitForEnd below watches it
        // for the end of the segmentation.
        canvas->setDelegate(&watch);
        canvas->setDefaultColor(tin::Color4F::WHITE);
        canvas->setAntiAliasingBrush(true);
        canvas->useBrush(tinbench::writeDiscBrush(40), Scribble::BrushTypeNormal, 1.0f);
        canvas->useTarget(tin::Color4F(0.9f, 0.3f, 0.2f, 1.0f));
        // An all-transparent picture is one region: every stamp paints.
        const std::string blank = tinbench::benchFile("blank.png");
        tin::test::writeRgba(blank, std::vector<unsigned char>(static_cast<size_t>(kW) * kH * 4, 0), kW, kH);
        canvas->setPattern(blank, true, 10);
        tinbench::waitForEnd(watch);
    }
    // One stamp for the opening paint(kFrom), plus the points interpolated from there to kTo.
    int stamps() {
        return 1 + static_cast<int>(canvas->getScribble()
                                        ->interpolate(kTo, kFrom, canvas->getScribble()->getFixedSpacing())
                                        .size());
    }
};

Fixture& fixture() {
    // Built on the first call, so the segmentation runs once and outside both timed loops.
    static Fixture f;
    return f;
}

void BM_StampStroke(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.canvas) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        f.canvas->paint(kFrom);
        f.canvas->paint(kTo, kFrom);
        // GL may only queue the draws, so waiting here keeps their cost inside the iteration that
        // issued them.
        glFinish();
    }
    state.counters["stamps"] = f.stamps();
}

void BM_RawGLStroke(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.canvas) {
        state.SkipWithError("no headless GL context");
        return;
    }
    ScribblePattern* painter = f.canvas->getScribble();
    tin::Sprite* brush = painter->getBrush();
    tin::RenderTextureNode* target = f.canvas->getCanvas();
    tin::GLProgramState* programState = brush->getGLProgramState();
    const std::vector<Scribble::BrushPoint> points =
        painter->interpolate(kTo, kFrom, painter->getFixedSpacing());
    // The stamp positions are worked out before timing starts, so the raw loop pays for neither
    // interpolation nor conversion to the canvas's space.
    std::vector<tin::Vec2> stamps{target->getSprite()->convertToNodeSpace(kFrom)};
    for (const Scribble::BrushPoint& p : points)
        stamps.push_back(target->getSprite()->convertToNodeSpace(p.pos));
    const tin::Size b = brush->getContentSize();
    const tin::Sprite* pattern = painter->getPattern();
    // One quad with its corner at the origin serves every stamp; only the matrix and the corner
    // uniform change.
    const tin::Quad quad = tin::makeQuad(tin::Rect(0, 0, b.width, b.height), tin::Rect(0, 0, 1, 1),
                                         tin::Color4B(255, 255, 255, 255));
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), &quad, GL_STATIC_DRAW);
    const GLint corner = programState->getGLProgram()->getUniformLocation("v_texCoord_target");
    const GLint mvpLocation = programState->getGLProgram()->getMVPLocation();
    const tin::Mat4 projection = target->getRenderTexture()->getProjection();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->getRenderTexture()->getFramebuffer());
        glViewport(0, 0, kW, kH);
        programState->apply(projection);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // glVertexAttribPointer records the buffer bound at the time of the call, so this has to
        // come before the three pointers.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = sizeof(tin::QuadVertex);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // The offsets follow tin::QuadVertex: two floats of position at 0, four colour bytes at 8,
        // scaled to 0..1, and two floats of texture coordinate at 12. A change to that struct has
        // to be repeated here.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        for (const tin::Vec2& q : stamps) {
            const tin::Vec2 t = pattern->getPosition();
            const tin::Size ts = pattern->getContentSize();
            // The stamp's left and top edges, measured from the pattern's top left corner, with y
            // turned to run downwards. With a 1024 x 768 pattern at (512, 384), a 40 x 40 brush
            // and q = (262, 344), this gives (242, 404).
            glUniform2f(corner, (q.x - t.x) + ts.width / 2 - b.width / 2,
                        ts.height - ((q.y - t.y) + ts.height / 2 + b.height / 2));
            // Moves back by half the brush, so the quad is centred on q.
            const tin::Mat4 mvp =
                projection * tin::Mat4::translation(q.x - b.width / 2, q.y - b.height / 2, 0);
            glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.m);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glFinish();
        // The raw calls went past the state cache, so what it remembers may no longer match GL;
        // the next apply or engine draw must not rely on it.
        tin::GLStateCache::getInstance()->invalidate();
    }
    glDeleteBuffers(1, &vbo);
    // Deleting a bound buffer also resets its binding, which the cache cannot know.
    tin::GLStateCache::getInstance()->invalidate();
    state.counters["stamps"] = static_cast<double>(stamps.size());
}

BENCHMARK(BM_StampStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double engine = tinbench::timeOf(t, "BM_StampStroke");
        const double raw = tinbench::timeOf(t, "BM_RawGLStroke");
        // Both times must be positive, which also rules out dividing by zero.
        if (engine > 0 && raw > 0) tinbench::appendRatio("stamp_vs_raw_gl", engine / raw);
    });
}
