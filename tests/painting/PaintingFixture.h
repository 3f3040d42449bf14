#pragma once
// Headless-GL fixture of the painting tests: pictures written as PNG files
// from text or pixel lambdas, canvases read back pixel by pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LineArtFixture.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/Image.h"
#include "engine/scene/RenderTextureNode.h"
#include "support/GLTestContext.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

namespace painting {

using tin::test::Pixel;

// Files of this test program, in a folder of its own (removed at its end).
inline std::string dataPath(const std::string& name) {
    return tin::test::programFolder().file(name);
}

// Writes a w x h PNG whose pixels come from `at(x, y)` (y from the top).
inline std::string writePicture(const std::string& name, int w, int h,
                                const std::function<tin::Color4B(int, int)>& at) {
    const std::string path = dataPath(name);
    EXPECT_TRUE(tin::test::writePicture(path, w, h, at)) << path;
    return path;
}

inline std::string writeRows(const std::string& name, const std::vector<std::string>& rows) {
    return writePicture(name, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                        [&](int x, int y) { return fixtureColour(rows[y][x]); });
}

inline std::string writeSolid(const std::string& name, int w, int h, const tin::Color4B& c) {
    return writePicture(name, w, h, [c](int, int) { return c; });
}

// The canvas as an image; pixel (x, y) with y counted from the canvas's bottom.
class CanvasPixels {
public:
    explicit CanvasPixels(tin::RenderTextureNode* canvas) : m_image(canvas->newImage()) {}
    ~CanvasPixels() { m_image->release(); }
    CanvasPixels(const CanvasPixels&) = delete;
    CanvasPixels& operator=(const CanvasPixels&) = delete;
    Pixel at(int x, int y) const { return tin::test::pixelAt(m_image, x, m_image->getHeight() - 1 - y); }
    int width() const { return m_image->getWidth(); }
    int height() const { return m_image->getHeight(); }

private:
    tin::Image* m_image;
};

inline const Pixel kWhite{255, 255, 255, 255};
inline const Pixel kRed{255, 0, 0, 255};
inline const Pixel kClear{0, 0, 0, 0};

// Runs the main-loop queue until `done` holds (the segmentation worker
// hands its end over there), at most a few seconds.
inline bool drainUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        tin::MainQueue::getInstance()->drain();
        if (done()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace painting
