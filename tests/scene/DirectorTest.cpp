// Window pixels to design units with the show-all policy.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SceneFixture.h"
#include "engine/base/Scheduler.h"

using namespace tin;

namespace {

// Checks how the director fits a design area into a window and how its loop runs frames. The
// viewport test sets frame and design sizes, then reads back the viewport and converts points both
// ways. The other two run a scene first and then drive frames by hand, through mainLoop() or
// advance().
class DirectorViewport : public SceneTest {};

TEST_F(DirectorViewport, ShowAllCentresTheDesignAreaAndConvertsBothWays) {
    struct Case {
        Size frame, design;
        Rect viewport;
    } cases[] = {
        {{1136, 640}, {1136, 640}, {0, 0, 1136, 640}},
        {{1920, 1080}, {960, 640}, {150, 0, 1620, 1080}},  // pillar boxes
        {{1024, 1024}, {960, 640}, {0, 170.6667f, 1024, 682.6667f}},
    };
    // The smaller axis ratio scales both axes and the leftover is split evenly: 1920 x 1080 over
    // 960 x 640 takes min(2, 1.6875), so the width is 960 * 1.6875 = 1620 and the left bar (1920 -
    // 1620) / 2 = 150.
    for (const Case& c : cases) {
        director()->setFrameSize(c.frame);
        director()->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::ShowAll);
        const Rect& vp = director()->getViewport();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        EXPECT_EQ(director()->getWinSize(), c.design);

        // The window's top-left pixel of the design area is the design
        // area's top-left corner (y up).
        Vec2 topLeft = director()->convertToGL(Vec2(vp.origin.x, c.frame.height - vp.getMaxY()));
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.design.height, 1e-3);
        Vec2 px = director()->convertToUI(Vec2(100, 200));
        Vec2 back = director()->convertToGL(px);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST_F(DirectorViewport, WorkerResultsRunOnTheMainLoopAtTheNextFrame) {
    runScene();
    std::thread::id ranOn;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        director()->getScheduler()->performFunctionInMainThread([&] { ranOn = std::this_thread::get_id(); });
        posted = true;
    });
    // Joined before ranOn is read, so the worker has finished posting while no frame has run yet.
    worker.join();
    ASSERT_TRUE(posted);
    // A default-constructed id names no thread, so equality means ranOn is still unwritten.
    EXPECT_EQ(ranOn, std::thread::id());  // nothing runs outside a frame
    director()->mainLoop();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DirectorViewport, SteppedTimeIsExact) {
    runScene();
    director()->advance(0.5f);
    // Half a second in steps of 1/60 s is 30 frames.
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60.0f);
}

}  // namespace
