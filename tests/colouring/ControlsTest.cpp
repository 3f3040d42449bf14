// The pens and colours lists, the popup menu with reset, the back control
// and the character's colour suggestions, driven by taps.
#include "ColouringFixture.h"
#include "Scene/ChooseScene.h"
#include "Scene/PictureLayer.h"
#include "Widget/ArmatureManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace colouring;

namespace {

// Each test opens a scene, acts on it mostly through taps at widget centres, waits for the slides
// to finish, then reads the result back from the scene, the BrushManager singleton or the canvas
// pixels. The helpers cover the character, whose offers depend on its animation: they call the
// scene's animation handlers directly, so that an offer appears when the test wants one and not
// when a frame happens to come round.
class ControlsTest : public ColouringTest {
protected:
    // Returns null when no armature has that name. suggest() uses the result unchecked, so a test
    // asserts that it is not null first.
    static tin::Armature* suggestArmature(GameScene* scene) {
        for (tin::Armature* a : scene->getCharacterManager()->getArmatures())
            if (a->getName() == "Suggest") return a;
        return nullptr;
    }
    // The character's animation reaches its "suggest_color" frame.
    static void suggest(GameScene* scene) {
        tin::Armature* armature = suggestArmature(scene);
        scene->onFrameEvent(armature->getBone("blob"), "suggest_color", 100, 100);
    }
    // Holds the character still, so that no animation of its own starts
    // (which would withdraw an offer) while the test taps.
    static void holdCharacter(GameScene* scene) {
        for (tin::Armature* a : scene->getCharacterManager()->getArmatures()) a->getAnimation()->pause();
    }
    // EXPECT_NE does not stop the test, so a missing widget is reported here and the zero point is
    // returned in place of a null dereference.
    static tin::Vec2 suggestArea(GameScene* scene) {
        tin::Node* area = tin::ui::seekWidgetByName(scene->getUIRoot(), "suggest");
        EXPECT_NE(area, nullptr);
        return area ? worldCentre(area) : tin::Vec2();
    }
};

// These numbers serve both as the pen that getCurrentPen() reports and as the item index in the
// pens list, as getItem(kSeal) shows.
constexpr int kMarker = 2;
constexpr int kRoller = 4;
constexpr int kSeal = 6;

}  // namespace

TEST_F(ControlsTest, TheSceneOpensWithPenTwoAndItsColoursUp) {
    GameScene* scene = open();
    EXPECT_EQ(scene->getCurrentPen(), kMarker);
    EXPECT_EQ(BrushManager::getInstance()->getBrush().name, "marker");
    EXPECT_TRUE(scene->isColoursShown());
    EXPECT_FALSE(scene->isPensEnabled());
    EXPECT_FALSE(scene->getPensList()->isVisible());
    EXPECT_TRUE(scene->getColoursList()->isVisible());
    // One item per colour of the table, between the two spacers.
    EXPECT_EQ(scene->getColoursList()->getItems().size(),
              BrushManager::getInstance()->getColors().size() + 2);
    // The leading spacer is item 0, so colour n sits at item n + 1. The same shift appears
    // wherever a colour index meets a list item.
    EXPECT_EQ(scene->getCurrentColourItem(), BrushManager::getInstance()->getChooseIndex() + 1);
}

TEST_F(ControlsTest, AColourTapPaintsInThatColourAndRefreshBringsThePensBack) {
    GameScene* scene = open();
    tin::ui::ListView* colours = scene->getColoursList();
    // Item 3 less the leading spacer is colour 2, which is why the expected colour below is
    // getColors()[2].
    tap(worldCentre(colours->getItem(3)));  // colour 2
    wait(0.4f);
    EXPECT_EQ(scene->getCurrentColourItem(), 3);
    tap(belly(scene));
    const tin::Color4F expected = BrushManager::getInstance()->getColors()[2];
    const tin::Vec2 at = belly(scene);
    Canvas canvas(scene->getScribble());
    bool found = false;
    // The canvas has its own pixel grid, so each painted pixel is mapped to world coordinates and
    // only those within 1 unit of the tap are compared. One match is enough. If nothing was
    // painted there, found stays false and the test fails.
    canvas.forEachPainted([&](int x, int y) {
        if (found || canvasToWorld(scene, x, y).distance(at) > 1) return;
        const Pixel p = canvas.at(x, y);
        // The table holds floats from 0 to 1. Adding 0.5 before the cast rounds to the nearest
        // byte (0.5 gives 128), and the tolerance of 2 absorbs small rounding differences in
        // drawing.
        found = tin::test::near(p,
                                Pixel{static_cast<unsigned char>(expected.r * 255 + 0.5f),
                                      static_cast<unsigned char>(expected.g * 255 + 0.5f),
                                      static_cast<unsigned char>(expected.b * 255 + 0.5f), 255},
                                2);
    });
    EXPECT_TRUE(found);

    tap(widgetCentre(scene, "refresh"));
    wait(0.4f);
    EXPECT_TRUE(scene->isPensEnabled());
    EXPECT_FALSE(scene->isColoursShown());
    EXPECT_TRUE(scene->getPensList()->isVisible());
    EXPECT_FALSE(scene->getColoursList()->isVisible());
    EXPECT_EQ(scene->getCurrentPen(), kMarker);

    // A pen without colours is raised; tapping it again changes nothing.
    choosePen(scene, kSeal);
    tin::ui::Widget* seal = scene->getPensList()->getItem(kSeal);
    EXPECT_EQ(seal->getTag(), 333);
    // The raised height is kept so that the second tap can be compared with it: a pen that toggled
    // would drop, and one raised again would climb past 15.
    const float raised = seal->getPositionY();
    EXPECT_NEAR(raised, 15, 0.01f);
    choosePen(scene, kSeal);
    EXPECT_NEAR(seal->getPositionY(), raised, 0.01f);
    EXPECT_TRUE(scene->isPensEnabled());

    // The roller's patterns.
    choosePen(scene, kRoller);
    EXPECT_TRUE(scene->isColoursShown());
    EXPECT_EQ(scene->getColoursList()->getItems().size(),
              BrushManager::getInstance()->getPatternSelects().size() + 2);
    // Choosing another pen lowers the one raised before it, so the seal is back at the list's base
    // line.
    EXPECT_NEAR(seal->getPositionY(), 0, 0.01f);
}

TEST_F(ControlsTest, TheSaveButtonSlidesThePopupMenuOutAndBack) {
    GameScene* scene = open();
    const std::vector<tin::ui::Button*>& menu = scene->getMenuButtons();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0]->getName(), "refresh-1");
    EXPECT_EQ(menu[1]->getName(), "save-1");
    const tin::Vec2 home0 = menu[0]->getPosition();
    const tin::Vec2 home1 = menu[1]->getPosition();
    // The closed menu's first button lies exactly on the save button, so the slide is measured
    // from there.
    EXPECT_EQ(home0, widgetCentre(scene, "save"));

    // Reading the played effects also empties the record, so this call drops the sounds of opening
    // and the check below hears only the tap's.
    effectsPlayed();
    tap(widgetCentre(scene, "save"));
    wait(0.4f);
    EXPECT_TRUE(played(effectsPlayed(), "sfx/sfx_setting_out.mp3"));
    EXPECT_TRUE(scene->isMenuOpen());
    // World y grows upwards, so the buttons slide down by different distances and come to rest one
    // below the other.
    EXPECT_NEAR(menu[0]->getPositionY(), home0.y - 85, 0.01f);
    EXPECT_NEAR(menu[1]->getPositionY(), home1.y - 158.1f, 0.01f);

    tap(widgetCentre(scene, "save"));
    wait(0.4f);
    EXPECT_FALSE(scene->isMenuOpen());
    EXPECT_NEAR(menu[0]->getPositionY(), home0.y, 0.01f);
    EXPECT_NEAR(menu[1]->getPositionY(), home1.y, 0.01f);
}

TEST_F(ControlsTest, ResetClearsThePaintingAndLeavesTheMenuOpen) {
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(30, 0), 6);
    // Without paint on the canvas first, the check after the reset would pass even if the reset
    // did nothing.
    ASSERT_GT(Canvas(scene->getScribble()).paintedCount(), 0);
    tap(widgetCentre(scene, "save"));
    wait(0.4f);
    effectsPlayed();
    tap(worldCentre(scene->getMenuButtons()[0]));
    frames(1);
    EXPECT_TRUE(played(effectsPlayed(), "sfx/sfx_reset.mp3"));
    answerReset(scene, true);  // the reset asks first
    Canvas canvas(scene->getScribble());
    int painted = 0;  // neither white paper nor transparent (the paper showing through)
    // Every seventh pixel in both directions is read, about one in 49. That is enough to notice a
    // stroke left behind, though a speck smaller than the step could slip through.
    for (int y = 0; y < canvas.height(); y += 7)
        for (int x = 0; x < canvas.width(); x += 7)
            if (canvas.at(x, y).a != 0 && !(canvas.at(x, y) == kWhite)) ++painted;
    EXPECT_EQ(painted, 0) << "the painting is still there";
    EXPECT_TRUE(scene->isMenuOpen());
    EXPECT_TRUE(scene->isDirty());
}

TEST_F(ControlsTest, BackTwiceInQuickSuccessionReturnsOnce) {
    // The count has to be stored before the scene opens. It is the 6 that the page browser must
    // report at the end.
    tin::Settings::getInstance()->setDoubleForKey("count", 6.0);
    GameScene* scene = open(3, 2);
    const tin::Vec2 back = widgetCentre(scene, "back");
    tin::Director* director = tin::Director::getInstance();
    // No frame runs between the two taps, so the scene change is still pending at the second one.
    // Comparing the pending scene's pointer shows whether that tap replaced it.
    press(0, back);
    release(0, back);
    tin::Scene* next = director->getNextScene();
    ASSERT_NE(next, nullptr);
    press(0, back);
    release(0, back);
    EXPECT_EQ(director->getNextScene(), next) << "the second back made another scene";
    // The frame lets the Director make the pending scene the running one, which the cast below
    // needs.
    frames(1);
    // Back leads to the page browser of the pack, with the picture count it was opened with.
    auto* choose = dynamic_cast<ChooseScene*>(director->getRunningScene());
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(choose->getPageBrowser(), nullptr);
    EXPECT_EQ(choose->getPageBrowser()->getPackIndex(), 3);
    EXPECT_EQ(choose->getPageBrowser()->getPictureCount(), 6);
}

TEST_F(ControlsTest, ASuggestedColourIsTakenByATapOnTheCharacter) {
    GameScene* scene = open();
    ASSERT_NE(suggestArmature(scene), nullptr);
    const tin::Vec2 area = suggestArea(scene);
    // Holding comes before the handler calls, since an animation starting by itself would withdraw
    // the offer between suggest() and the tap.
    holdCharacter(scene);
    scene->onMovementEvent(suggestArmature(scene), tin::MovementEventType::START, "suggest");

    // Nothing on offer: a tap changes nothing.
    const int chosen = BrushManager::getInstance()->getChooseIndex();
    tap(area);
    EXPECT_EQ(BrushManager::getInstance()->getChooseIndex(), chosen);

    suggest(scene);
    ASSERT_TRUE(scene->isSuggestActive());
    // A single new offer could differ from the last by luck. Twenty in a row make a repeat of the
    // previous colour likely to show if the scene allowed it.
    for (int i = 0; i < 20; ++i) {
        const int previous = scene->getSuggestColourIndex();
        suggest(scene);
        EXPECT_NE(scene->getSuggestColourIndex(), previous);
    }
    // Read after the loop, because each suggest() replaces the offer and the tap takes the latest
    // one.
    const int offered = scene->getSuggestColourIndex();
    EXPECT_TRUE(played(effectsPlayed(), "interactive/sound_trycolor.mp3"));
    tap(area);
    wait(0.4f);
    EXPECT_EQ(BrushManager::getInstance()->getChooseIndex(), offered);
    EXPECT_EQ(scene->getCurrentColourItem(), offered + 1);

    // The next animation's start withdraws an offer.
    suggest(scene);
    scene->onMovementEvent(suggestArmature(scene), tin::MovementEventType::START, "suggest");
    EXPECT_FALSE(scene->isSuggestActive());
}

TEST_F(ControlsTest, AColourNearTheEndOfTheListIsScrolledIntoViewAtTheRightEnd) {
    GameScene* scene = open();
    tin::ui::ListView* colours = scene->getColoursList();
    const int last = static_cast<int>(BrushManager::getInstance()->getColors().size()) - 1;
    // The child picks the last colour (the suggestion path goes through the
    // same handler as a tap), then comes back to the marker later.
    tin::Node* item = tin::Node::create();
    // The handler takes the colour index from the node's name, so a bare node named after the last
    // colour stands in for the list item, with no need to scroll the list to it first.
    item->setName(std::to_string(last));
    scene->onColorPen(item, tin::ui::TouchEventType::Ended);
    ASSERT_EQ(BrushManager::getInstance()->getChooseIndex(), last);
    tap(widgetCentre(scene, "refresh"));
    wait(0.4f);
    choosePen(scene, kMarker);
    // The inner container moves left as the list scrolls, so its furthest position is negative: a
    // view 800 wide over content 2000 wide ends at 800 - 2000 = -1200. Centring the last colour
    // would go past this, and the list must stop there.
    const float rightEnd = colours->getContentSize().width - colours->getInnerContainerSize().width;
    EXPECT_NEAR(colours->getInnerContainerPosition().x, rightEnd, 0.5f);
    EXPECT_EQ(scene->getCurrentColourItem(), last + 1);
    // Raised by 15 once the list has arrived.
    EXPECT_NEAR(colours->getItem(last + 1)->getPositionY(), 15, 0.01f);
}
