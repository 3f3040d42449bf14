// The canvas history on a small render target whose pixels the test writes
// itself: steps swap exactly the pixels of their rectangles, a step that
// changed nothing is none, and the budget drops the oldest steps first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Model/v2.0/CanvasHistory.h"
#include "PaintingFixture.h"
#include "engine/renderer/Texture2D.h"

using namespace painting;

namespace {

constexpr int kW = 64, kH = 48;

class CanvasHistoryTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        tin::test::GLTest::SetUp();
        canvas = tin::RenderTextureNode::create(kW, kH);
        ASSERT_NE(canvas, nullptr);
        canvas->retain();
    }
    void TearDown() override {
        canvas->release();
        tin::test::GLTest::TearDown();
    }
    // Noise (which does not deflate) of a seed into the rectangle.
    void scribble(const PixelRect& r, uint32_t seed) {
        std::vector<unsigned char> bytes(static_cast<size_t>(r.pixelCount()) * 4);
        for (unsigned char& b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<unsigned char>(seed >> 24);
        }
        for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;  // opaque: premultiplied as they are
        ASSERT_TRUE(canvas->getTexture()->updateSubImage(r.x, r.y, r.width, r.height, bytes.data()));
    }
    std::vector<unsigned char> bytes() {
        tin::Image* image = canvas->newImage();
        std::vector<unsigned char> out(image->getData(), image->getData() + image->getDataLen());
        image->release();
        return out;
    }
    tin::RenderTextureNode* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasHistoryTest, StepsSwapTheirRectanglesBackAndForth) {
    CanvasHistory history;
    ASSERT_TRUE(history.start(canvas));
    const std::vector<unsigned char> blank = bytes();
    EXPECT_FALSE(history.record(PixelRect{0, 0, kW, kH}));  // nothing changed: no step
    EXPECT_FALSE(history.undo());

    scribble(PixelRect{4, 4, 20, 10}, 1);
    ASSERT_TRUE(history.record(PixelRect{3, 3, 22, 12}));
    const std::vector<unsigned char> one = bytes();
    scribble(PixelRect{10, 8, 30, 30}, 2);  // over the first, reaching off the area recorded below
    ASSERT_TRUE(history.record(PixelRect{10, 8, 60, 60}));  // clipped to the canvas
    const std::vector<unsigned char> two = bytes();

    EXPECT_TRUE(history.undo());
    EXPECT_EQ(bytes(), one);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(bytes(), blank);
    EXPECT_FALSE(history.undo());
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(bytes(), two);
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.undoSteps(), 2u);
}

TEST_F(CanvasHistoryTest, TheBudgetForgetsTheOldestStepsAndKeepsTheNewest) {
    const size_t copy = static_cast<size_t>(kW) * kH * 4;
    const size_t step = 20 * 20 * 4;  // noise deflates to a little more than its size
    CanvasHistory history(copy + 3 * step);
    ASSERT_TRUE(history.start(canvas));
    std::vector<std::vector<unsigned char>> states{bytes()};
    for (uint32_t i = 0; i < 8; ++i) {
        scribble(PixelRect{static_cast<int>(i) * 5, 2 + static_cast<int>(i) * 3, 20, 20}, i + 7);
        ASSERT_TRUE(history.record(PixelRect{static_cast<int>(i) * 5, 2 + static_cast<int>(i) * 3, 20, 20}));
        states.push_back(bytes());
        EXPECT_LE(history.byteSize(), copy + 3 * step);
    }
    const size_t kept = history.undoSteps();
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, 8u);
    while (history.undo()) {
    }
    EXPECT_EQ(bytes(), states[8 - kept]);  // back as far as the oldest step kept

    // Too small for even one step beside the copy: the newest still stays.
    CanvasHistory tight(1);
    ASSERT_TRUE(tight.start(canvas));
    scribble(PixelRect{0, 0, 10, 10}, 99);
    ASSERT_TRUE(tight.record(PixelRect{0, 0, 10, 10}));
    scribble(PixelRect{30, 30, 10, 10}, 98);
    ASSERT_TRUE(tight.record(PixelRect{30, 30, 10, 10}));
    EXPECT_EQ(tight.undoSteps(), 1u);
}

TEST_F(CanvasHistoryTest, AStepPaintedOnTheCpuIsUploadedAndUndoneExactly) {
    CanvasHistory history;
    ASSERT_TRUE(history.start(canvas));
    scribble(PixelRect{0, 0, kW, kH}, 5);
    ASSERT_TRUE(history.record(PixelRect{0, 0, kW, kH}));
    const std::vector<unsigned char> before = bytes();
    const uint32_t green = 0xff00ff00u;  // RGBA bytes 0, 255, 0, 255 on a little-endian host
    auto paintRows = [&](const PixelRect& area) {
        return [=](int, unsigned char* row) {
            for (int x = 0; x < area.width; x += 2)  // every other pixel: not one flat block
                std::memcpy(row + static_cast<size_t>(x) * 4, &green, 4);
        };
    };
    // A narrow area (gathered for the upload) and a full-width one (uploaded
    // from the copy as it lies), each reaching off the canvas.
    for (const PixelRect& area : {PixelRect{50, 40, 30, 20}, PixelRect{0, -5, kW, 12}}) {
        SCOPED_TRACE(area.x);
        const std::vector<unsigned char> previous = bytes();
        ASSERT_TRUE(history.paintOnCpu(area, paintRows(area.clippedTo(kW, kH))));
        const std::vector<unsigned char> after = bytes();
        const PixelRect in = area.clippedTo(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;  // the image runs top-down
                const bool painted = x >= in.x && x < in.x + in.width && y >= in.y && y < in.y + in.height &&
                                     (x - in.x) % 2 == 0;
                uint32_t got, was;
                std::memcpy(&got, after.data() + i, 4);
                std::memcpy(&was, previous.data() + i, 4);
                ASSERT_EQ(got, painted ? green : was) << x << "," << y;
            }
        // The copy follows the canvas: recording the same area finds no change.
        EXPECT_FALSE(history.record(area));
    }
    EXPECT_EQ(history.undoSteps(), 3u);
    const std::vector<unsigned char> last = bytes();
    EXPECT_TRUE(history.undo());
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(bytes(), last);

    // A paint that changes nothing makes no step; none at all before start.
    EXPECT_TRUE(history.paintOnCpu(PixelRect{0, 0, 8, 8}, [](int, unsigned char*) {}));
    EXPECT_EQ(history.undoSteps(), 3u);
    CanvasHistory idle;
    EXPECT_FALSE(idle.paintOnCpu(PixelRect{0, 0, 8, 8}, paintRows(PixelRect{0, 0, 8, 8})));
}
