/*
 * Makes the GL context on first use and writes pictures into the program's folder, handing back
 * their paths for code that loads from disk. File names carry the size alone, so a second call
 * with the same size writes to the same path. waitForEnd drains the main queue until an EndWatch
 * has been told that its load ended.
 */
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
#include "support/Pictures.h"
#include "support/TempFolder.h"

namespace tinbench {

inline tin::GLContext* benchContext() {
    // Built once: a failed creation is kept as null, so later calls return null too instead of
    // trying again.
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

// Files of this benchmark program, in a folder removed when it ends.
inline std::string benchFile(const std::string& name) {
    return tin::test::programFolder().file(name);
}

inline std::string writeLineArt(int w, int h) {
    const std::string path = benchFile("lineart_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    tin::test::writeRgba(path, makeLineArtPicture(w, h), w, h);
    return path;
}

inline std::string writeDiscBrush(int size) {
    const std::string path = benchFile("brush" + std::to_string(size) + ".png");
    tin::test::writePicture(path, size, size, [size](int x, int y) {
        // Alpha fades to 0 over the last unit before the rim: for size 8, pixel (0, 4) lies 3.54
        // from the centre, so 4 - 3.54 = 0.46 gives alpha 118.
        const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
        return tin::Color4B(255, 255, 255,
                            static_cast<unsigned char>(255 * std::clamp(size / 2.0f - d, 0.0f, 1.0f)));
    });
    return path;
}

struct EndWatch : ScribbleLineFrameLoadDelegate {
    bool ended = false;
    void loadPercent(ScribbleLineFrameNode*, float) override {}
    void loadEnded(ScribbleLineFrameNode*) override { ended = true; }
};

inline void waitForEnd(const EndWatch& watch) {
    // The flag is a plain bool, so loadEnded must run on this thread; the wait has no time limit.
    while (!watch.ended) {
        tin::MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tinbench
