// The book shelf: opening a book (its armature, the two announcements and
// their user data), touches off during the opening, the back control, the
// sparkles on the first three books, the humming character.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Model/TNPackManager.h"
#include "Scene/ChooseScene.h"
#include "Scene/HomeScene.h"
#include "Scene/PackLayer.h"
#include "Widget/ArmatureManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "shell/SceneFixture.h"

namespace {

// Plays the book shelf alone in a scene through real taps, the back key and advancing time. Two
// listeners copy the start and end announcements into `started` and `ended`, and the tests compare
// these with the opening armature, the sounds and the pack catalog. Both lists and the sound
// record grow until cleared, so a test that repeats an action empties them first. Other tests
// watch the sparkles and the idle character over several seconds.
class ShelfTest : public shelltest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        tin::EventDispatcher* events = tin::Director::getInstance()->getEventDispatcher();
        // The user data is a C string; pushing it makes a std::string copy, so the test does not
        // depend on the sender's pointer later.
        m_listeners.push_back(events->addCustomEventListener(
            ChooseScene::kEventStartTurning,
            [this](tin::EventCustom* e) { started.push_back(static_cast<const char*>(e->getUserData())); }));
        m_listeners.push_back(
            events->addCustomEventListener(ChooseScene::kEventEndTurning, [this](tin::EventCustom* e) {
                // Three ints are read and copied during the event: the book number, its picture
                // count and a third value that the tests expect to be 0.
                const int* n = static_cast<const int*>(e->getUserData());
                ended.push_back({n[0], n[1], n[2]});
            }));
    }
    void TearDown() override {
        // Both lambdas hold `this`, so they have to leave the dispatcher before the test object is
        // destroyed.
        for (tin::EventListener* l : m_listeners)
            tin::Director::getInstance()->getEventDispatcher()->removeEventListener(l);
        SceneFixture::TearDown();
    }
    // The shelf alone in a scene, as the choose scene holds it.
    PackLayer* shelf() {
        tin::Scene* scene = tin::Scene::create();
        PackLayer* layer = PackLayer::create();
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        run(scene);
        return layer;
    }
    // Item 0 is the spacer, so `k` counts books from 1 and equals the item index. The pack list
    // counts from 0: book k belongs to getPackInfo(k - 1).
    tin::ui::Widget* book(PackLayer* layer, int k) { return layer->getBookList()->getItem(k); }

    std::vector<std::string> started;
    std::vector<std::vector<int>> ended;
    std::vector<tin::EventListener*> m_listeners;
};

TEST_F(ShelfTest, TheRowHoldsASpacerABookForEachLocalPackInOrderAndMyPages) {
    PackLayer* layer = shelf();
    const auto& items = layer->getBookList()->getItems();
    const int books = PackManager::getInstance()->localPackCount();
    EXPECT_GE(books, 5) << "the five books of the shipped catalog";
    // The two extra items are the spacer and My pages: five books make seven items.
    ASSERT_EQ(items.size(), static_cast<size_t>(books) + 2);
    EXPECT_EQ(items[0]->getContentSize(), tin::Size(47, 50));
    for (int k = 1; k <= books; ++k) EXPECT_EQ(items[k]->getName(), "book-" + std::to_string(k) + ".png");
    EXPECT_EQ(items[books + 1]->getName(), "book-mypages.png");
    EXPECT_FALSE(tin::ui::seekWidgetByName(layer, "page number")->isVisible());
    EXPECT_EQ(tin::ui::seekWidgetByName(layer, "table")->getLocalZOrder(), 2);
}

TEST_F(ShelfTest, TappingBookFiveOpensItAndAnnouncesStartAndEnd) {
    PackLayer* layer = shelf();
    // Drops sounds recorded while the shelf was being set up, so the next call returns those of
    // the tap alone.
    effectsPlayed();
    tap(centreOf(book(layer, 5)));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sfx_openbook.mp3"});
    ASSERT_EQ(started, std::vector<std::string>{"book-5.png"});
    tin::Armature* opening = layer->getBookArmature();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->getArmatureData()->name, "Book5");
    EXPECT_EQ(opening->getName(), "book-5.png");
    EXPECT_EQ(opening->getLocalZOrder(), 2);
    EXPECT_FALSE(book(layer, 5)->isVisible());
    // Another book, or the back key, while it opens: nothing.
    tap(centreOf(book(layer, 2)));
    backKey();
    // The shelf is still in the running scene, so the back key did not lead home.
    EXPECT_EQ(running()->getChildren().front(), layer);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(ended.empty());
    seconds(2.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], (std::vector<int>{5, PackManager::getInstance()->getPackInfo(4)->itemsCount, 0}));
    // In the middle of the window, grown to fill it.
    EXPECT_NEAR(opening->getPositionX(), quickWinWidth() / 2, 0.01);
    EXPECT_NEAR(opening->getPositionY(), quickWinHeight() / 2, 0.01);
    const tin::Size cover = book(layer, 5)->getContentSize();
    // The smaller ratio keeps the cover within 934 x 562 before 2 percent is added. A cover 300
    // wide and 400 high gives min(562 / 400, 934 / 300) = 1.405, times 1.02 = 1.433.
    EXPECT_NEAR(opening->getScale(), std::min(562 / cover.height, 934 / cover.width) * 1.02f, 1e-4);
    EXPECT_FALSE(opening->getAnimation()->isPlaying());
    // One more second shows that the end is announced once and not repeated.
    seconds(1.0f);
    EXPECT_EQ(ended.size(), 1u);
}

// Every book of the local catalog opens its own pack with the catalog's
// picture count; one without an opening animation of its own borrows another
// book's and wears its own shelf cover in it.
TEST_F(ShelfTest, EveryLocalBookOpensItsPackInItsOwnCover) {
    const int books = PackManager::getInstance()->localPackCount();
    for (int k = 1; k <= books; ++k) {
        // All books run in one test, so the records of the previous book must go before the exact
        // comparisons below.
        started.clear();
        ended.clear();
        PackLayer* layer = shelf();
        // Spreads the books over the scroll range so that the tapped one is in the window: with
        // five books, book 1 is at 0, book 3 at 50 and book 5 at 100 percent. The max() avoids
        // dividing by zero when there is only one book.
        layer->getBookList()->jumpToPercentHorizontal(100.0f * (k - 1) / std::max(1, books - 1));
        frames(1);
        const std::string name = "book-" + std::to_string(k) + ".png";
        tap(centreOf(book(layer, k)));
        ASSERT_EQ(started, std::vector<std::string>{name}) << k;
        tin::Armature* opening = layer->getBookArmature();
        ASSERT_NE(opening, nullptr) << k;
        // The presence of the animation file decides which check applies, so the test follows the
        // catalog without a list of special books.
        const bool own =
            tin::FileUtils::getInstance()->isFileExist("Book" + std::to_string(k) + ".ExportJson");
        if (own) {
            EXPECT_EQ(opening->getArmatureData()->name, "Book" + std::to_string(k));
        } else {
            tin::Bone* cover = opening->getBone("cover");
            ASSERT_NE(cover, nullptr) << k;
            // Display 0 of the cover bone is what the borrowed armature shows as its cover. Its
            // texture is compared with that of a sprite made from the shelf image, as the two
            // sprites are different objects.
            auto* skin = dynamic_cast<tin::Sprite*>(cover->getDisplay(0));
            tin::Sprite* shelfCover = tin::Sprite::create(name);
            ASSERT_NE(skin, nullptr) << k;
            ASSERT_NE(shelfCover, nullptr) << k;
            EXPECT_EQ(skin->getTexture(), shelfCover->getTexture()) << "book " << k << " in its own cover";
        }
        seconds(2.0f);
        ASSERT_EQ(ended.size(), 1u) << k;
        EXPECT_EQ(ended[0],
                  (std::vector<int>{k, PackManager::getInstance()->getPackInfo(k - 1)->itemsCount, 0}));
    }
}

TEST_F(ShelfTest, BackControlAndBackKeyPlayTheClickAndReturnHomeAtOnce) {
    for (bool key : {false, true}) {
        PackLayer* layer = shelf();
        effectsPlayed();
        if (key) {
            // backKey() only dispatches the events, while tap() runs frames of its own; the extra
            // frame lets the scene change take place.
            backKey();
            frames(1);
        } else {
            tap(centreOf(layer->getBackButton()));
        }
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{AudioHelper::kDefaultClick}) << key;
        EXPECT_NE(dynamic_cast<HomeScene*>(running()), nullptr) << key;
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(ShelfTest, SparklesComeEveryFourSecondsOnTheFirstThreeBooksAndLastFiveSeconds) {
    PackLayer* layer = shelf();
    std::set<int> booksWithStars;
    int seen = 0;
    for (int tick = 1; tick <= 12; ++tick) {
        seconds(4.0f);
        // Counted afresh each tick. At 4 s there is one star; at 8 s the first is 4 s old and
        // still there beside the second; at 12 s the first would be 8 s old and is gone, so the
        // count stays at two.
        int stars = 0;
        for (int k = 1; k <= PackManager::getInstance()->localPackCount(); ++k) {
            for (tin::Node* child : book(layer, k)->getChildren()) {
                if (child->getName() != "star") continue;
                ++stars;
                EXPECT_LE(k, 3) << "a sparkle on book " << k;
                booksWithStars.insert(k);
                const tin::Size size = book(layer, 1)->getContentSize();
                // The position is relative to the book, a child's parent: between 20 and 70
                // percent of the width and 30 and 70 percent of the height, with a small allowance
                // for float rounding.
                const tin::Vec2 at = child->getPosition();
                EXPECT_GE(at.x, size.width * 0.2f - 1e-3);
                EXPECT_LE(at.x, size.width * 0.7f + 1e-3);
                EXPECT_GE(at.y, size.height * 0.3f - 1e-3);
                EXPECT_LE(at.y, size.height * 0.7f + 1e-3);
            }
        }
        // Each lives 5 s: the new one and the one from 4 s ago.
        EXPECT_EQ(stars, tick == 1 ? 1 : 2) << "at " << tick * 4 << " s";
        seen += stars;
    }
    // The books are collected over all twelve ticks, so sparkles that kept to a single book would
    // fail here.
    EXPECT_GT(booksWithStars.size(), 1u);
}

TEST_F(ShelfTest, TheHummingIdleHumsOnItsSingStartEvent) {
    PackLayer* layer = shelf();
    ASSERT_EQ(layer->getCharacterManager()->getArmatures().size(), 3u);
    // Each idle plays once, stopped short of its end (which would switch to
    // another, perhaps the humming one).
    const float lengths[] = {96 / 24.0f, 120 / 24.0f, 72 / 24.0f};
    // Stops whichever idle the shelf started, so that only the one played below can make a sound.
    for (tin::Armature* idle : layer->getCharacterManager()->getArmatures()) idle->getAnimation()->stop();
    for (int index : {0, 2, 1}) {
        tin::Armature* idle = layer->getCharacterManager()->getArmatures()[index];
        effectsPlayed();
        idle->getAnimation()->playWithIndex(0, -1, 0);
        // Ends 0.1 s early: 96 frames at 24 per second last 4 s, so idle 0 is watched for 3.9 s,
        // idle 1 for 4.9 s and idle 2 for 2.9 s.
        seconds(lengths[index] - 0.1f);
        const std::vector<std::string> played = effectsPlayed();
        const bool hummed = std::count(played.begin(), played.end(), "interactive/sound_humming.mp3") > 0;
        EXPECT_EQ(hummed, index == 1) << "idle animation " << index;
        idle->getAnimation()->stop();
    }
}

}  // namespace

namespace {

TEST_F(ShelfTest, WhenAnIdleEndsTheCharacterGoesOnWithAnother) {
    PackLayer* layer = shelf();
    ArmatureManager* character = layer->getCharacterManager().get();
    for (int round = 0; round < 4; ++round) {
        const int shown = character->getShownIndex();
        // Checked before use, as a negative value cannot index the armature list.
        ASSERT_GE(shown, 0);
        tin::Armature* idle = character->getArmatures()[shown];
        ASSERT_TRUE(idle->getAnimation()->isPlaying());
        seconds(5.2f);  // longer than the longest idle
        // Counts armatures both visible and playing, each adding 0 or 1. Exactly one means that
        // the character neither froze after its idle ended nor shows two at once. The next round
        // reads the shown index again, since it may have changed.
        int playing = 0;
        for (tin::Armature* a : character->getArmatures())
            playing += a->isVisible() && a->getAnimation()->isPlaying();
        EXPECT_EQ(playing, 1) << "round " << round;
    }
}

}  // namespace
