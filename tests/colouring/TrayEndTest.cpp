// The fill bucket is pinned at the pens tray's visible end: at every window
// shape it is in the window, clear of the arrow, and one tap takes it
// without a swipe; the pens scroll on under it without showing through it,
// and it goes and comes back with the pens list.
#include <string>

#include "ColouringFixture.h"
#include "Widget/TrayArrow.h"
#include "Widget/TrayEnd.h"
#include "engine/ui/ListView.h"

using namespace colouring;

namespace {

constexpr int kFillPen = 11;

class TrayEndTest : public ColouringTest {
protected:
    static tin::Rect worldRect(const tin::Node* node) {
        const tin::Vec2 a = node->convertToWorldSpace(tin::Vec2());
        const tin::Vec2 b =
            node->convertToWorldSpace(tin::Vec2(node->getContentSize().width, node->getContentSize().height));
        return tin::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    static tin::Rect window() {
        const tin::Director* director = tin::Director::getInstance();
        const tin::Vec2 o = director->getVisibleOrigin();
        const tin::Size s = director->getVisibleSize();
        return tin::Rect(o.x, o.y, s.width, s.height);
    }
    static bool inside(const tin::Rect& inner, const tin::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    static bool overlapX(const tin::Rect& a, const tin::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX();
    }
    // No pen of the list that shows reaches under the bucket.
    static void expectNoPenUnder(GameScene* scene, const tin::Rect& bucket) {
        tin::ui::ListView* pens = scene->getPensList();
        for (int pen = 1; pen <= 10; ++pen) {
            tin::ui::Widget* item = pens->getItem(pen);
            if (!item->isVisible()) continue;
            EXPECT_LE(worldRect(item).getMaxX(), bucket.getMinX() + 8)
                << "pen " << pen << " shows under the bucket";
        }
    }
};

TEST_F(TrayEndTest, TheBucketIsInViewAndOneTapAwayAtEveryWindowShape) {
    const tin::Size shapes[] = {{1136, 640}, {960, 720}, {960, 640}};
    for (const tin::Size& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        useWindow(shape);
        GameScene* scene = open();
        // The first pen's colours are shown at the start: the bucket goes
        // with the pens and comes back with them.
        tin::ui::Widget* bucket = penItem(scene, kFillPen);
        ASSERT_NE(bucket, nullptr);
        EXPECT_FALSE(bucket->isVisibleInTree()) << "shown over the colours";
        tap(widgetCentre(scene, "refresh"));
        wait(0.6f);
        ASSERT_TRUE(bucket->isVisibleInTree());

        const tin::Rect at = worldRect(bucket);
        EXPECT_TRUE(inside(at, window())) << "out of the window";
        auto* more =
            dynamic_cast<TrayArrow*>(tin::ui::seekWidgetByName(scene->getUIRoot(), TrayArrow::kName));
        ASSERT_NE(more, nullptr);
        if (more->isVisible()) {
            EXPECT_FALSE(overlapX(at, worldRect(more))) << "under the arrow";
        }
        EXPECT_NEAR(at.getMinY(), worldRect(scene->getPensList()).getMinY(), 1) << "not level with the pens";
        expectNoPenUnder(scene, at);
        // Scrolled to the end and back, the bucket stays where it is and
        // the pens pass under it unseen.
        for (int k = 0; k < 10 && more->isVisible() && !more->atEnd(); ++k) {
            tap(worldCentre(more));
            frames(1);
            EXPECT_EQ(worldRect(bucket).getMinX(), at.getMinX());
            expectNoPenUnder(scene, at);
        }

        // One tap takes it (its colours come up), one on the picture fills.
        tap(worldCentre(bucket));
        wait(0.6f);
        EXPECT_EQ(BrushManager::getInstance()->getBrush().name, "fillbucket");
        EXPECT_TRUE(scene->isColoursShown());
        EXPECT_FALSE(bucket->isVisibleInTree());
        const int before = Canvas(scene->getScribble()).paintedCount();
        tap(belly(scene));
        wait(0.3f);
        const int filled = Canvas(scene->getScribble()).paintedCount() - before;
        EXPECT_GT(filled, 5000) << "the belly was not filled";
    }
}

}  // namespace
