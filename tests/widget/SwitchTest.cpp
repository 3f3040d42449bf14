// The on/off switch: its starting state, flips by taps that end on the on
// track, the 0.2 s glide before the action runs, two quick taps, touches
// that still reach the scene, and missing pictures.
#include <gtest/gtest.h>

#include "Widget/TNSwitch.h"
#include "engine/app/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

using namespace tin;

namespace {

// Puts one switch at (300, 200) in a running scene on a stepped Director. Its action appends to
// `reports`, so a test can check how often it ran, in what order and with which state. Knob
// positions are checked against `width`, the width of the on track.
class SwitchTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        FileUtils* files = FileUtils::getInstance();
        oldRoot = files->getResourceRoot();
        oldPaths = files->getSearchPaths();
        // The resource root and search paths are set before the switch is created, so that its
        // pictures can be found. Both are global, which is why the old values are kept for
        // TearDown.
        files->setResourceRoot(TIN_RESOURCES_DIR);
        files->setSearchPaths({"layouts"});
        director()->reset();
        // Fixed steps make time a matter of counting frames: 15 frames are 0.25 s, past the 0.2 s
        // glide, however fast the machine is.
        director()->setSteppedMode(1.0f / 60.0f);
        scene = Scene::create();
        director()->runWithScene(scene);
        sw = Switch::create();
        ASSERT_NE(sw, nullptr);
        sw->setPosition(Vec2(300, 200));
        sw->setSwitchAction([this](bool on) { reports.push_back(on); });
        scene->addChild(sw);
        width = sw->getOnBackground()->getContentSize().width;
    }
    void TearDown() override {
        director()->reset();
        FileUtils::getInstance()->setResourceRoot(oldRoot);
        FileUtils::getInstance()->setSearchPaths(oldPaths);
        GLTest::TearDown();
    }
    static Director* director() { return Director::getInstance(); }
    // One finger goes down, moves and lifts with no frame run in between, so whatever a test sees
    // right after this call came from the touch alone. A tap passes the same point twice.
    void touch(const Vec2& from, const Vec2& to) {
        director()->getTouchInput()->touchesBegan({{0, from}});
        director()->getTouchInput()->touchesMoved({{0, to}});
        director()->getTouchInput()->touchesEnded({{0, to}});
    }
    // Measured from the middle of the switch: width / 3 when on, -width / 3 when off.
    Vec2 knob() const { return sw->getSlider()->getPosition(); }

    Scene* scene = nullptr;
    Switch* sw = nullptr;
    float width = 0;
    std::vector<bool> reports;
    std::string oldRoot;
    std::vector<std::string> oldPaths;
};

TEST_F(SwitchTest, StartsOnAndCanBeSetOffWithoutAReport) {
    Switch* fresh = Switch::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isOn());
    EXPECT_EQ(fresh->getContentSize(), fresh->getOnBackground()->getContentSize());
    EXPECT_EQ(fresh->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(fresh->getSlider()->getPosition(), Vec2(width / 3, 0));
    EXPECT_TRUE(fresh->getOnBackground()->isVisible());
    EXPECT_FALSE(fresh->getOffBackground()->isVisible());

    int calls = 0;
    fresh->off(false);
    // The action is attached only after off(false), because an immediate off does report to an
    // action already set, as the end of the last test shows. A starting state is therefore chosen
    // first.
    fresh->setSwitchAction([&](bool) { ++calls; });
    EXPECT_FALSE(fresh->isOn());
    EXPECT_EQ(fresh->getSlider()->getPosition(), Vec2(-width / 3, 0));
    EXPECT_FALSE(fresh->getOnBackground()->isVisible());
    EXPECT_TRUE(fresh->getOffBackground()->isVisible());
    EXPECT_EQ(calls, 0);
}

TEST_F(SwitchTest, ATapFlipsAndTheActionRunsWhenTheKnobArrives) {
    touch(Vec2(300, 200), Vec2(300, 200));
    EXPECT_FALSE(sw->isOn());  // at once
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(sw->getOnBackground()->isVisible());  // the tracks swap at the end of the glide
    director()->stepFrames(9);                        // 0.15 s
    EXPECT_TRUE(reports.empty());
    EXPECT_LT(knob().x, width / 3);
    EXPECT_GT(knob().x, -width / 3);
    director()->stepFrames(6);  // 0.25 s
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(knob().x, -width / 3);
    EXPECT_FALSE(sw->getOnBackground()->isVisible());
    EXPECT_TRUE(sw->getOffBackground()->isVisible());

    touch(Vec2(300, 200), Vec2(300, 200));
    director()->stepFrames(15);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(knob().x, width / 3);
}

TEST_F(SwitchTest, OnlyWhereTheTouchEndsCounts) {
    // The track is centred on x = 300, so its right edge is at 300 + width / 2. One point lies 2
    // units inside that edge, the other 5 units beyond it.
    Vec2 inside(300 + width / 2 - 2, 200);
    Vec2 outside(300 + width / 2 + 5, 200);
    touch(inside, outside);
    director()->stepFrames(15);
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(reports.empty());
    touch(outside, inside);
    director()->stepFrames(15);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(reports, std::vector<bool>{false});
}

// Each tap gives its own report, but with the state at the time of reporting. The first tap turned
// the switch off, yet its report says true because the second tap had already turned it on again.
TEST_F(SwitchTest, TwoQuickTapsReportTheFinalStateTwice) {
    touch(Vec2(300, 200), Vec2(300, 200));
    director()->stepFrames(6);  // 0.1 s: the first glide is half way
    touch(Vec2(300, 200), Vec2(300, 200));
    EXPECT_TRUE(sw->isOn());
    // Half a second leaves room for both glides, even one after the other.
    director()->stepFrames(30);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(knob().x, width / 3);
    EXPECT_TRUE(sw->getOnBackground()->isVisible());
}

TEST_F(SwitchTest, TouchesStillReachListenersBelow) {
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    // The listener hangs on the scene, the parent of the switch. One tap must both count here and
    // flip the switch, so the switch may not swallow the touch.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touch(Vec2(300, 200), Vec2(300, 200));
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(sw->isOn());
}

TEST_F(SwitchTest, MissingPicturesAreLoggedAndNothingMoves) {
    tin::test::LogCapture log;
    // A failed load leaves the track null instead of keeping the previous picture.
    sw->setOnBackground("setting/none.png");
    EXPECT_EQ(sw->getOnBackground(), nullptr);
    EXPECT_TRUE(log.contains("WARNING: Switch on background create failed!"));
    sw->setOffBackground("setting/none.png");
    EXPECT_TRUE(log.contains("WARNING: Switch off background create failed!"));
    sw->setSlider("setting/none.png");
    EXPECT_TRUE(log.contains("WARNING: Switch slider background create failed!"));
    // Without its tracks the switch refuses the change: it logs an error, stays on and reports
    // nothing.
    sw->off(false);
    EXPECT_TRUE(log.contains("Switch on background can not be null", LogLevel::Error));
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(reports.empty());
    touch(Vec2(300, 200), Vec2(300, 200));  // no track to hit
    director()->stepFrames(15);
    EXPECT_TRUE(reports.empty());

    // With pictures back in place the same call works and reports at once, with no frame run. The
    // single entry also shows that the refused call and the tap left no late report behind.
    sw->setOnBackground("setting/open.png");
    sw->setOffBackground("setting/close.png");
    sw->setSlider("setting/icon.png");
    sw->off(false);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

}  // namespace
