// The pen tray shows it goes on: an arrow at its right end while its pens
// (or a pen's colours) do not all fit, whose taps bring the rest into view
// at every window shape; at the end it turns and goes back to the start.
#include <string>

#include "ColouringFixture.h"
#include "Widget/TrayArrow.h"
#include "engine/ui/ListView.h"

using namespace colouring;

namespace {

constexpr int kLastListedPen = 10;  // the bucket, pen 11, is pinned at the tray's end

class TrayArrowTest : public ColouringTest {
protected:
    static TrayArrow* arrow(GameScene* scene) {
        return dynamic_cast<TrayArrow*>(tin::ui::seekWidgetByName(scene->getUIRoot(), TrayArrow::kName));
    }
    static bool inWindow(const tin::Node* node) {
        const tin::Director* director = tin::Director::getInstance();
        const float left = director->getVisibleOrigin().x;
        const float right = left + director->getVisibleSize().width;
        const tin::Size s = node->getContentSize();
        const float x0 = node->convertToWorldSpace(tin::Vec2()).x;
        const float x1 = node->convertToWorldSpace(tin::Vec2(s.width, 0)).x;
        return x0 >= left && x1 <= right;
    }
};

TEST_F(TrayArrowTest, ItsTapsBringTheRestOfTheTrayIntoViewAtEveryWindowShape) {
    const tin::Size shapes[] = {{1136, 640}, {1024, 768}, {960, 640}};
    for (const tin::Size& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        useWindow(shape);
        GameScene* scene = open();
        TrayArrow* more = arrow(scene);
        ASSERT_NE(more, nullptr);
        struct {
            tin::ui::ListView* list;
            int last;  // the item at the list's far end
        } trays[] = {
            {scene->getColoursList(), static_cast<int>(scene->getColoursList()->getItems().size()) - 2},
            {scene->getPensList(), kLastListedPen}};
        for (int t = 0; t < 2; ++t) {
            SCOPED_TRACE(t == 0 ? "colours" : "pens");
            if (t == 1) {
                tap(widgetCentre(scene, "refresh"));
                wait(0.6f);
            }
            tin::ui::ListView* list = trays[t].list;
            ASSERT_EQ(more->shownList(), list);
            tin::ui::Widget* last = list->getItem(trays[t].last);
            ASSERT_NE(last, nullptr);
            if (inWindow(last)) {
                EXPECT_FALSE(more->isVisible()) << "everything fits: no arrow";
                continue;
            }
            ASSERT_TRUE(more->isVisible()) << "the tray goes on past the window";
            EXPECT_TRUE(inWindow(more));
            int taps = 0;
            while (!more->atEnd() && taps < 10) {
                tap(worldCentre(more));
                ++taps;
            }
            EXPECT_TRUE(more->atEnd());
            EXPECT_LE(taps, 4) << "a few taps reach the end";
            EXPECT_TRUE(inWindow(last)) << "the far end is in view";
            EXPECT_LT(worldCentre(last).x, worldCentre(more).x) << "the arrow does not cover it";
            if (t == 1) {
                EXPECT_TRUE(last->isVisible()) << "the last pen stops clear of the bucket";
            }
            tap(worldCentre(more));
            EXPECT_FALSE(more->atEnd());
            EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0) << "back at the start";
        }
    }
}

}  // namespace
