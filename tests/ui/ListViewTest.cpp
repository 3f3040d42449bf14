// ListView: item placement, item management, jumps, touch scrolling with
// bounce and inertia, taps on items versus scrolls, clipped hit tests.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace tin;
using namespace tin::ui;
using tin::test::PhaseLog;
using Calls = std::vector<std::string>;

namespace {

// A horizontal list at (100, 100), 300 x 100, with `count` items 100 x 80.
class ListViewTest : public tin::test::UiTest {
protected:
    ListView* makeList(int count, ListView::Direction direction = ListView::Direction::Horizontal) {
        ListView* list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(Size(300, 100));
        list->setPosition(Vec2(100, 100));
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(item(std::to_string(i)));
        scene->addChild(list);
        return list;
    }
    static Widget* item(const std::string& name, Size size = Size(100, 80)) {
        Layout* w = Layout::create();
        w->setName(name);
        w->setContentSize(size);
        w->setTouchEnabled(true);
        return w;
    }
    float innerX(ListView* list) { return list->getInnerContainer()->getPositionX(); }
    void settle(float seconds = 2.0f) { director()->advance(seconds); }
};

TEST_F(ListViewTest, HorizontalItemsGoLeftToRightWithMargin) {
    ListView* list = makeList(0);
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(std::to_string(i)));
    // A button has its anchor in the middle: the list places its box.
    Button* b = Button::create();
    b->setContentSize(Size(40, 40));
    list->pushBackCustomItem(b);
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(110, 0));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(220, 0));
    EXPECT_EQ(b->getPosition(), Vec2(330 + 20, 20));
    EXPECT_EQ(list->getInnerContainerSize(), Size(370, 100));

    list->setGravity(ListView::Gravity::CenterVertical);
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 10));
    list->setGravity(ListView::Gravity::Top);
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 20));

    // An item that changes size after it was added moves the ones after it.
    list->getItem(0)->setContentSize(Size(50, 80));
    EXPECT_EQ(list->getItem(1)->getPositionX(), 60);
}

TEST_F(ListViewTest, VerticalItemsGoTopDownAndTheTopShowsFirst) {
    ListView* list = makeList(3, ListView::Direction::Vertical);
    // Inner container 300 x 240 in a list 100 tall: the top is in view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 240));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -140));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 160));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));
    // Another item keeps the top in view.
    list->pushBackCustomItem(item("3"));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -220));
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    list->jumpToPercentVertical(50);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -110));
    list->jumpToTop();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -220));
}

TEST_F(ListViewTest, InsertRemoveAndLookUpItems) {
    ListView* list = makeList(3);
    Widget* inserted = item("new");
    list->insertCustomItem(inserted, 1);
    EXPECT_EQ(list->getIndex(inserted), 1);
    EXPECT_EQ(list->getItem(2)->getName(), "1");
    EXPECT_EQ(inserted->getPositionX(), 100);
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(inserted->getPositionX(), 0);
    list->removeItem(7);  // ignored
    // An item that leaves by itself is no longer an item.
    list->getItem(0)->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "1");
    EXPECT_EQ(list->getItem(0)->getPositionX(), 0);
    EXPECT_EQ(seekWidgetByName(scene, "2"), list->getItem(1));

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 100));
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, JumpsPlaceTheContainerExactly) {
    ListView* list = makeList(10);  // inner 1000 wide, list 300: range [-700, 0]
    struct Case {
        float percent;
        float x;
    };
    for (Case c :
         {Case{0, 0}, Case{50, -350}, Case{10, -70}, Case{100, -700}, Case{150, -700}, Case{-5, 0}}) {
        list->jumpToPercentHorizontal(c.percent);
        EXPECT_EQ(innerX(list), c.x) << c.percent;
    }
    list->jumpToRight();
    EXPECT_EQ(innerX(list), -700);
    list->jumpToLeft();
    EXPECT_EQ(innerX(list), 0);
    // A list whose items fit has nowhere to go.
    ListView* short_ = makeList(2);
    short_->jumpToRight();
    EXPECT_EQ(short_->getInnerContainerPosition().x, 0);
    short_->jumpToPercentHorizontal(60);
    EXPECT_EQ(short_->getInnerContainerPosition().x, 0);
}

TEST_F(ListViewTest, DragMovesTheContainerWithTheFinger) {
    ListView* list = makeList(10);
    list->setInertiaScrollEnabled(false);
    // Dragging on an empty part of an item (items are touch-enabled) and on
    // the list itself both scroll.
    drag(Vec2(350, 150), Vec2(150, 150), 10);
    EXPECT_EQ(innerX(list), -200);
    EXPECT_FALSE(list->isScrolling());
    drag(Vec2(350, 150), Vec2(300, 150), 5);
    EXPECT_EQ(innerX(list), -250);
    // Across the list a move does not scroll.
    drag(Vec2(200, 120), Vec2(200, 190), 5);
    EXPECT_EQ(innerX(list), -250);
}

TEST_F(ListViewTest, ADragPastAnEndBouncesBack) {
    ListView* list = makeList(10);
    list->setBounceEnabled(true);
    list->setInertiaScrollEnabled(false);
    // Past the left end the content follows at half speed.
    drag(Vec2(150, 150), Vec2(250, 150), 10, false);
    EXPECT_NEAR(innerX(list), 50, 0.01);
    up(Vec2(250, 150));
    EXPECT_TRUE(list->isScrolling());
    director()->advance(ListView::kBounceTime / 2);
    EXPECT_GT(innerX(list), 0);
    EXPECT_LT(innerX(list), 50);
    settle(ListView::kBounceTime);
    EXPECT_EQ(innerX(list), 0);
    EXPECT_FALSE(list->isScrolling());

    // And at the right end.
    list->jumpToRight();
    drag(Vec2(350, 150), Vec2(150, 150), 10);
    EXPECT_LT(innerX(list), -700);
    settle();
    EXPECT_EQ(innerX(list), -700);

    // Without bounce the container stops at the end.
    list->setBounceEnabled(false);
    drag(Vec2(350, 150), Vec2(150, 150), 10, false);
    EXPECT_EQ(innerX(list), -700);
    up(Vec2(150, 150));
}

TEST_F(ListViewTest, AFlickGlidesOnAndStopsInsideTheRange) {
    ListView* list = makeList(10);
    drag(Vec2(350, 150), Vec2(250, 150), 4);  // 100 units in 4 frames: 1500 units/s
    float released = innerX(list);
    EXPECT_EQ(released, -100);
    EXPECT_TRUE(list->isScrolling());
    director()->stepFrames(10);
    float later = innerX(list);
    EXPECT_LT(later, released - 50);
    settle(3);
    EXPECT_FALSE(list->isScrolling());
    float rest = innerX(list);
    EXPECT_LT(rest, later);
    EXPECT_GE(rest, -700);

    // A finger that stops before lifting does not throw the list.
    drag(Vec2(350, 150), Vec2(250, 150), 4, false);
    director()->stepFrames(20);
    move(Vec2(250, 150));
    up(Vec2(250, 150));
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, ATapOnAnItemIsATapAndADragIsAScroll) {
    ListView* list = makeList(10);
    list->setInertiaScrollEnabled(false);
    PhaseLog log;
    log.attach(list->getItem(1));

    tap(Vec2(250, 150));  // item 1 spans 200..300 in the world
    EXPECT_EQ(log.calls, (Calls{"1:began", "1:ended"}));

    // A small wobble is still a tap.
    log.calls.clear();
    down(Vec2(250, 150));
    move(Vec2(255, 152));
    up(Vec2(255, 152));
    EXPECT_EQ(log.calls, (Calls{"1:began", "1:moved", "1:ended"}));
    EXPECT_EQ(innerX(list), 0);

    // The item keeps getting its phases while the list scrolls, and the
    // release is not a tap even though the item moved along under the finger.
    log.calls.clear();
    drag(Vec2(250, 150), Vec2(200, 150), 2);
    EXPECT_EQ(innerX(list), -50);
    EXPECT_EQ(log.calls, (Calls{"1:began", "1:moved", "1:moved", "1:cancelled"}));
    EXPECT_FALSE(list->getItem(1)->isHighlighted());
}

TEST_F(ListViewTest, ClippedListDoesNotHitItemsOutsideIt) {
    ListView* list = makeList(10);
    list->setClippingEnabled(true);
    PhaseLog log;
    log.attach(list->getItem(5));  // inner x 500..600: world 600..700, outside the list
    tap(Vec2(650, 150));
    EXPECT_TRUE(log.calls.empty());
    list->setClippingEnabled(false);
    tap(Vec2(650, 150));
    EXPECT_EQ(log.calls, (Calls{"5:began", "5:ended"}));
    // Scrolled into view it is there again.
    log.calls.clear();
    list->setClippingEnabled(true);
    list->jumpToPercentHorizontal(100.0f * 400 / 700);  // x = -400: item 5 at world 200..300
    tap(Vec2(250, 150));
    EXPECT_EQ(log.calls, (Calls{"5:began", "5:ended"}));
}

TEST_F(ListViewTest, TouchDisabledListNeitherScrollsNorTakesItsOwnTouches) {
    ListView* list = makeList(10);
    list->setInertiaScrollEnabled(false);
    list->setTouchEnabled(false);
    drag(Vec2(350, 150), Vec2(150, 150), 10);
    EXPECT_EQ(innerX(list), 0);
    list->setTouchEnabled(true);
    drag(Vec2(350, 150), Vec2(150, 150), 10);
    EXPECT_EQ(innerX(list), -200);
}

}  // namespace

namespace {

class ListViewLifetime : public ListViewTest {};

TEST_F(ListViewLifetime, AnItemThatGoesAwayMidDragDoesNotStrandTheList) {
    struct Case {
        const char* what;
        std::function<void(ListView*)> interrupt;
    };
    const Case cases[] = {
        {"removed", [](ListView* list) { list->removeItem(2); }},
        {"all removed", [](ListView* list) { list->removeAllItems(); }},
        {"touch off", [](ListView* list) { list->getItem(2)->setTouchEnabled(false); }},
        {"left by itself", [](ListView* list) { list->getItem(2)->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        ListView* list = makeList(10);
        list->setInertiaScrollEnabled(false);
        drag(Vec2(350, 150), Vec2(300, 150), 5, false);  // on item 2
        c.interrupt(list);
        up(Vec2(300, 150));
        touches()->cancelAll();
        while (list->getItems().size() < 10) list->pushBackCustomItem(item("again"));
        list->jumpToLeft();
        drag(Vec2(350, 150), Vec2(150, 150), 10);
        EXPECT_EQ(innerX(list), -200) << c.what;
        list->removeFromParent();
    }
}

}  // namespace
