// The main loop never waits on the segmentation worker: the longest frame
// from setting a 2048 x 1536 picture to the end of its segmentation, the
// frame that takes the region map over from the worker (uploads it and
// reports the end) included, against the longest frame without segmentation
// plus 2 ms. Frames are the Director's own (queue, scheduler, drawing the
// scene with the canvas), each finished on the GL side.
#include <algorithm>
#include <chrono>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/app/Director.h"
#include "engine/renderer/GL.h"
#include "engine/scene/Scene.h"
#include "support/PaintingBench.h"
#include "support/Ratio.h"

namespace {

double frameMs() {
    const auto start = std::chrono::steady_clock::now();
    tin::Director::getInstance()->mainLoop();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Measure {
    double idleMax = 0, busyMax = 0, handOverMs = 0, segmentMs = 0;
    int busyFrames = 0;
};

Measure measure() {
    Measure m;
    tin::GLContext* context = tinbench::benchContext();
    if (!context) return m;
    const std::string picture = tinbench::writeLineArt(2048, 1536);
    tin::Director* director = tin::Director::getInstance();
    director->setGLContext(context);
    director->setSteppedMode(1.0f / 60.0f);
    tin::Scene* scene = tin::Scene::create();
    director->runWithScene(scene);
    ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(tin::Size(2048, 1536));
    tinbench::EndWatch watch;
    canvas->setDelegate(&watch);
    canvas->setDefaultColor(tin::Color4F::WHITE);
    canvas->setPosition(tin::Vec2(512, 384));
    canvas->setScale(0.5f);
    scene->addChild(canvas);
    for (int i = 0; i < 10; ++i) frameMs();  // warm up
    for (int i = 0; i < 120; ++i) m.idleMax = std::max(m.idleMax, frameMs());
    canvas->setPattern(picture, true, 10);
    const auto start = std::chrono::steady_clock::now();
    while (!watch.ended) {
        const bool handOverPending = tin::MainQueue::getInstance()->pending() > 0;
        const double ms = frameMs();
        if (handOverPending) m.handOverMs = ms;  // this frame uploads the region map and reports the end
        m.busyMax = std::max(m.busyMax, ms);
        ++m.busyFrames;
    }
    m.segmentMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    director->end();
    director->mainLoop();
    return m;
}

void BM_FramesWhileSegmenting(benchmark::State& state) {
    static Measure m;
    for (auto _ : state) {
        m = measure();
        state.SetIterationTime(m.segmentMs / 1000.0);
    }
    state.counters["idle_max_ms"] = m.idleMax;
    state.counters["busy_max_ms"] = m.busyMax;
    state.counters["busy_frames"] = m.busyFrames;
    state.counters["hand_over_ms"] = m.handOverMs;
    if (m.idleMax > 0)
        tinbench::appendRatio("frame_while_segmenting_vs_idle_plus_2ms", m.busyMax / (m.idleMax + 2.0));
}

BENCHMARK(BM_FramesWhileSegmenting)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times&) {});
}
