// Fingers as real screens report them: a second finger that comes late, one
// finger's motion per event, taps that go on after a dialog has closed.
#include <cmath>

#include "ColouringFixture.h"
#include "Scene/SaveLayer.h"
#include "engine/base/Random.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/scene/Layer.h"

using namespace colouring;

namespace {

class FingersTest : public ColouringTest {
protected:
    // A stroke by finger 0 from `from`, `travel` units to the right over
    // `seconds` (a move per frame), then finger 1 lands; both then spread
    // apart in separate events and lift.
    static void strokeThenSecondFinger(const tin::Vec2& from, float travel, float seconds) {
        press(0, from);
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        tin::Vec2 at = from;
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            at = from + tin::Vec2(travel * i / steps, 0);
            move(0, at);
        }
        const tin::Vec2 second = at + tin::Vec2(120, 0);
        press(1, second);
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            move(0, at - tin::Vec2(10.0f * i, 0));
            move(1, second + tin::Vec2(10.0f * i, 0));
            frames(1);
        }
        release(0, at - tin::Vec2(80, 0));
        release(1, second + tin::Vec2(80, 0));
        frames(1);
    }
};

// Within 0.6 s of the first touch-down and before 150 units, a second finger
// takes the stroke back, byte for byte, with no step and no sound, and zooms;
// later or after a longer stroke, painting goes on as before.
TEST_F(FingersTest, ALateSecondFingerTakesTheStrokeBackAndZoomsUntilTheStrokeIsWellUnderWay) {
    struct Case {
        float seconds;
        float travel;
        bool takenBack;
    };
    const Case cases[] = {{0.3f, 60, true},  {0.5f, 60, true},   {0.27f, 100, true}, {0.58f, 140, true},
                          {0.7f, 60, false}, {0.5f, 200, false}, {1.0f, 30, false}};
    GameScene* scene = open();
    tin::Layer* layer = scene->getColouringLayer();
    const tin::Vec2 anchor = layer->getAnchorPoint(), place = layer->getPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE("second finger after " + std::to_string(c.seconds) + " s, " + std::to_string(c.travel) +
                     " units");
        layer->setScale(1.0f);
        layer->setAnchorPoint(anchor);
        layer->setPosition(place);
        const std::vector<unsigned char> before = canvasBytes(scene);
        const size_t steps = scene->getHistory().undoSteps();
        const bool wasDirty = scene->isDirty();
        effectsPlayed();
        strokeThenSecondFinger(body(scene) - tin::Vec2(60, 0), c.travel, c.seconds);
        EXPECT_EQ(scene->getFingerCount(), 0);
        if (c.takenBack) {
            EXPECT_TRUE(canvasBytes(scene) == before) << "the stroke left pixels";
            EXPECT_EQ(scene->getHistory().undoSteps(), steps);
            EXPECT_EQ(scene->isDirty(), wasDirty);
            const std::vector<std::string> heard = effectsPlayed();
            EXPECT_TRUE(heard.empty()) << heard.front();
            EXPECT_GT(layer->getScale(), 1.3f) << "the fingers did not zoom";
        } else {
            EXPECT_FALSE(canvasBytes(scene) == before) << "the stroke was taken back";
            EXPECT_EQ(scene->getHistory().undoSteps(), steps + 1);
            EXPECT_FLOAT_EQ(layer->getScale(), 1.0f) << "a second finger while painting zoomed";
        }
    }
}

// The same pinch with both fingers in each move event and with one finger's
// motion per event ends on the same picture.
TEST_F(FingersTest, APinchInSeparateEventsZoomsAsOneInJoinedEvents) {
    struct Result {
        float scale;
        tin::Vec2 underFingers;
        std::vector<unsigned char> screen;
    };
    auto play = [this](bool split) {
        tin::Director::getInstance()->reset();
        tin::Director::getInstance()->setGLContext(context);
        tin::Director::getInstance()->setSteppedMode(kFrame);
        // The loading's workers finish in the same frame of both plays, so
        // both shots show the scene's animations at the same moment.
        tin::Director::getInstance()->setWaitForWorkers(true);
        tin::useFixedRandomSequence(11);
        GameScene* scene = open();
        const tin::Vec2 centre = belly(scene);
        const tin::Vec2 point = scene->getColouringLayer()->convertToNodeSpace(centre + tin::Vec2(40, 30));
        input()->touchesBegan({{0, centre - tin::Vec2(50, 0)}});
        frames(2);
        input()->touchesBegan({{1, centre + tin::Vec2(50, 0)}});
        frames(1);
        for (int i = 1; i <= 12; ++i) {
            const tin::Vec2 a = centre - tin::Vec2(50 + 12.0f * i, 3.0f * i);
            const tin::Vec2 b = centre + tin::Vec2(50 + 12.0f * i, 3.0f * i);
            if (split) {
                input()->touchesMoved({{0, a}});
                input()->touchesMoved({{1, b}});
            } else {
                input()->touchesMoved({{0, a}, {1, b}});
            }
            frames(1);
        }
        input()->touchesEnded({{0, centre - tin::Vec2(194, 36)}, {1, centre + tin::Vec2(194, 36)}});
        frames(1);
        Result r;
        r.scale = scene->getColouringLayer()->getScale();
        r.underFingers = scene->getColouringLayer()->convertToWorldSpace(point);
        tin::Director::getInstance()->stepFrames(1);
        tin::RefPtr<tin::Image> shot = tin::captureScreen(*context);
        r.screen.assign(shot->getData(), shot->getData() + shot->getDataLen());
        return r;
    };
    const Result joined = play(false);
    const Result split = play(true);
    ASSERT_GT(joined.scale, 2.0f);
    EXPECT_NEAR(split.scale, joined.scale, 0.01f);
    EXPECT_NEAR(split.underFingers.x, joined.underFingers.x, 0.5f);
    EXPECT_NEAR(split.underFingers.y, joined.underFingers.y, 0.5f);
    ASSERT_EQ(split.screen.size(), joined.screen.size());
    int worst = 0;
    for (size_t i = 0; i < split.screen.size(); ++i)
        worst = std::max(worst, std::abs(int(split.screen[i]) - int(joined.screen[i])));
    EXPECT_LE(worst, 2) << "the two shots differ";
}

// A child taps on at a dialog's button after it has gone: the taps that
// follow the one that closed it reach the picture, which must not get dots.
TEST_F(FingersTest, TwentyQuickTapsOnADialogsButtonLeaveThePictureUnchanged) {
    struct Case {
        const char* dialog;
        std::function<tin::Vec2(GameScene*)> button;  // opens the dialog, says where its button is
    };
    const Case cases[] = {
        {"tap to start", [](GameScene* s) { return worldCentre(s->getLoadingLayer()->getTapToStart()); }},
        {"the save tick",
         [](GameScene* s) {
             tap(widgetCentre(s, "save"));
             wait(0.6f);
             tap(worldCentre(s->getMenuButtons()[1]));
             frames(1);
             return widgetCentre(static_cast<tin::Node*>(s->getSaveLayer()), "save");
         }},
        {"the reset question's no",
         [](GameScene* s) {
             s->askToReset();
             frames(1);
             return widgetCentre(s->getChildByName(ResetLayer::kName), "no");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        GameScene* scene = open(1, 1, false);
        ASSERT_TRUE(scene->getLoadingLayer()->getTapToStart());
        if (std::string(c.dialog) != "tap to start") {
            tap(worldCentre(scene->getLoadingLayer()->getTapToStart()));
            wait(1.0f);
        }
        const tin::Vec2 at = c.button(scene);
        const std::vector<unsigned char> before = canvasBytes(scene);
        for (int i = 0; i < 20; ++i) {  // about six taps a second
            press(0, at);
            frames(2);
            release(0, at);
            frames(8);
        }
        wait(0.5f);
        EXPECT_TRUE(canvasBytes(scene) == before) << "a tap painted";
        // Once the child stops tapping, a tap paints again.
        tap(belly(scene));
        EXPECT_FALSE(canvasBytes(scene) == before);
    }
}

}  // namespace
