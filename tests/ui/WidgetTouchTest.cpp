// Touch phases of widgets driven through the Director's touch input:
// claiming, order of phases, cancelling by leaving, front-most first,
// swallowing, hidden and disabled widgets.
#include "UiFixture.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace tin;
using namespace tin::ui;
using tin::test::PhaseLog;
using Calls = std::vector<std::string>;

namespace {

// Plays finger gestures on widgets and compares the exact list of phases they report. A PhaseLog
// attached to the widgets collects "name:phase" strings in order of arrival, so a missing, extra
// or misplaced call fails the comparison. Gestures come from tap, or from down, move and up when a
// test looks at the state in between. The log keeps growing, so it is cleared wherever a gesture
// is to be checked on its own.
class WidgetTouch : public tin::test::UiTest {};

TEST_F(WidgetTouch, ButtonGetsBeganThenEndedAndADragOffCancels) {
    Button* button = Button::create();
    button->setName("ok");
    button->setContentSize(Size(100, 50));
    button->setPosition(Vec2(200, 200));  // anchor in the middle: 150..250 x 175..225
    scene->addChild(button);
    PhaseLog log;
    log.attach(button);

    tap(Vec2(210, 205));
    EXPECT_EQ(log.calls, (Calls{"ok:began", "ok:ended"}));

    log.calls.clear();
    down(Vec2(210, 205));
    EXPECT_TRUE(button->isHighlighted());
    // x = 400 is right of the button's edge at 250. The button keeps the touch it claimed and
    // still reports moved, but drops its highlight; the release out there then gives cancelled
    // instead of ended.
    move(Vec2(400, 205));
    EXPECT_FALSE(button->isHighlighted());
    up(Vec2(400, 205));
    EXPECT_EQ(log.calls, (Calls{"ok:began", "ok:moved", "ok:cancelled"}));

    // Leaving and coming back before the release is a tap again.
    log.calls.clear();
    down(Vec2(210, 205));
    move(Vec2(400, 205));
    move(Vec2(220, 210));
    up(Vec2(220, 210));
    EXPECT_EQ(log.calls, (Calls{"ok:began", "ok:moved", "ok:moved", "ok:ended"}));

    // A touch that begins outside is not the button's, wherever it ends.
    log.calls.clear();
    // Claiming happens at the press, so a finger that slides onto the button later reports
    // nothing.
    down(Vec2(10, 10));
    move(Vec2(210, 205));
    up(Vec2(210, 205));
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(WidgetTouch, SystemCancelEndsTheTouchAsCancelled) {
    Widget* w = tin::test::touchBox(scene, "w", Rect(0, 0, 100, 100));
    PhaseLog log;
    log.attach(w);
    down(Vec2(50, 50));
    // No up follows: the cancel itself has to deliver the last phase and clear the highlight.
    touches()->cancelAll();
    EXPECT_EQ(log.calls, (Calls{"w:began", "w:cancelled"}));
    EXPECT_FALSE(w->isHighlighted());
}

TEST_F(WidgetTouch, FrontWidgetTakesTheTouchAndSwallowsIt) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 400));
    scene->addChild(panel);
    Widget* back = tin::test::touchBox(panel, "back", Rect(0, 0, 200, 200), 0);
    Widget* front = tin::test::touchBox(panel, "front", Rect(100, 100, 200, 200), 1);
    Widget* child = tin::test::touchBox(back, "child", Rect(0, 0, 150, 150), 0);
    PhaseLog log;
    log.attach(back);
    log.attach(front);
    log.attach(child);

    tap(Vec2(120, 120));  // inside all three: front is drawn on top
    EXPECT_EQ(log.calls, (Calls{"front:began", "front:ended"}));

    log.calls.clear();
    tap(Vec2(50, 50));  // back and its child: the child draws above its parent
    EXPECT_EQ(log.calls, (Calls{"child:began", "child:ended"}));

    // Raising the back widget above the front one changes who is first.
    log.calls.clear();
    // Moves the whole subtree: at z 2 against 1, back and its child draw above front, so the child
    // wins although its own z order is still 0.
    back->setLocalZOrder(2);
    tap(Vec2(120, 120));
    EXPECT_EQ(log.calls, (Calls{"child:began", "child:ended"}));

    // Without swallowing the widget below also gets the touch.
    log.calls.clear();
    // Back still swallows, so front gets nothing though the point lies in it too. Both takers get
    // one phase before the next begins, the upper one first.
    child->setSwallowTouches(false);
    tap(Vec2(120, 120));
    EXPECT_EQ(log.calls, (Calls{"child:began", "back:began", "child:ended", "back:ended"}));
}

TEST_F(WidgetTouch, HiddenDisabledAndTouchDisabledWidgetsLetTheTouchThrough) {
    Widget* back = tin::test::touchBox(scene, "back", Rect(0, 0, 200, 200), 0);
    // The holder lies over back at z 1 but lets touches pass, which the cases below rely on when
    // front is out of play.
    Layout* holder = Layout::create();
    holder->setContentSize(Size(200, 200));
    scene->addChild(holder, 1);
    Button* front = Button::create();
    front->setName("front");
    front->setAnchorPoint(Vec2::ZERO);
    front->setContentSize(Size(200, 200));
    holder->addChild(front);
    PhaseLog log;
    log.attach(back);
    log.attach(front);

    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    const Case cases[] = {
        {"hidden parent", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
        {"hidden", [&] { front->setVisible(false); }, [&] { front->setVisible(true); }},
        {"disabled", [&] { front->setEnabled(false); }, [&] { front->setEnabled(true); }},
        {"touch off", [&] { front->setTouchEnabled(false); }, [&] { front->setTouchEnabled(true); }},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        c.apply();
        tap(Vec2(50, 50));
        EXPECT_EQ(log.calls, (Calls{"back:began", "back:ended"})) << c.what;
        c.undo();
        // The second tap proves that the undo worked; otherwise a state left over from one case
        // could make the next one pass.
        log.calls.clear();
        tap(Vec2(50, 50));
        EXPECT_EQ(log.calls, (Calls{"front:began", "front:ended"})) << c.what << " undone";
    }
}

TEST_F(WidgetTouch, WidgetsTakeTouchesBeforeTheSceneListener) {
    Widget* w = tin::test::touchBox(scene, "w", Rect(0, 0, 100, 100));
    PhaseLog log;
    log.attach(w);
    int sceneTouches = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    // Counts at the press, so one tap adds one. The tap inside w is swallowed and does not arrive;
    // the one at (300, 300) hits no widget and gives the expected 1.
    all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) {
        sceneTouches += static_cast<int>(t.size());
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

    tap(Vec2(50, 50));
    tap(Vec2(300, 300));
    EXPECT_EQ(log.calls, (Calls{"w:began", "w:ended"}));
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(WidgetTouch, HandlerMayRemoveTheWidgetItIsCalledFor) {
    Widget* w = tin::test::touchBox(scene, "w", Rect(0, 0, 100, 100));
    int ended = 0;
    w->addTouchEventListener([&](Node* sender, TouchEventType type) {
        if (type != TouchEventType::Ended) return;
        ++ended;
        sender->removeFromParent();
    });
    tap(Vec2(50, 50));
    director()->stepFrames(1);  // the pool lets the widget go
    // A listener left behind by the removed widget would raise the count to 2 here.
    tap(Vec2(50, 50));
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTouch, PressedZoomDrawsLargerOnlyWhilePressed) {
    Button* button = Button::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(Vec2(100, 100));
    scene->addChild(button);
    down(Vec2(100, 100));
    EXPECT_FLOAT_EQ(button->getDrawnScale(), 1.0f);
    up(Vec2(100, 100));
    button->setPressedActionEnabled(true);
    // The zoom scale is added to 1 while pressed: 1 + 0.2 = 1.2.
    button->setZoomScale(0.2f);
    down(Vec2(100, 100));
    EXPECT_FLOAT_EQ(button->getDrawnScale(), 1.2f);
    // Leaving the button's 50..150 square drops the zoom while the finger is still down.
    move(Vec2(400, 400));
    EXPECT_FLOAT_EQ(button->getDrawnScale(), 1.0f);
    up(Vec2(400, 400));
    EXPECT_EQ(button->getScale(), 1.0f);  // the node's own scale is the game's
}

}  // namespace
