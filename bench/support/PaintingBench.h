#pragma once
// Shared set-up of the painting benchmarks: one headless GL context, a
// line-art picture on disk and a segmented line-frame canvas.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "support/LineArtPicture.h"

namespace tinbench {

inline tin::GLContext* benchContext() {
    static std::unique_ptr<tin::GLContext> context = [] {
        std::unique_ptr<tin::GLContext> c = tin::GLContext::createHeadless(1024, 768);
        if (c) {
            c->makeCurrent();
            tin::Renderer::getInstance()->initGL(*c);
        }
        return c;
    }();
    return context.get();
}

inline std::string benchFile(const std::string& name) {
    return "/tmp/tintaro_bench_" + name;
}

inline std::string writeLineArt(int w, int h) {
    const std::string path = benchFile("lineart_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    const std::vector<unsigned char> px = makeLineArtPicture(w, h);
    tin::Image* image = new tin::Image();
    image->initWithRawData(px.data(), w, h);
    image->saveToFile(path, true);
    image->release();
    return path;
}

inline std::string writeDiscBrush(int size) {
    const std::string path = benchFile("brush" + std::to_string(size) + ".png");
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<unsigned char>(255 * std::clamp(size / 2.0f - d, 0.0f, 1.0f));
        }
    tin::Image* image = new tin::Image();
    image->initWithRawData(px.data(), size, size);
    image->saveToFile(path, true);
    image->release();
    return path;
}

struct EndWatch : ScribbleLineFrameLoadDelegate {
    bool ended = false;
    void loadPercent(ScribbleLineFrameNode*, float) override {}
    void loadEnded(ScribbleLineFrameNode*) override { ended = true; }
};

inline void waitForEnd(const EndWatch& watch) {
    while (!watch.ended) {
        tin::MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tinbench
