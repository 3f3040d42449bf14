// The UI helpers: wiring named widgets of a tree, starting armatures, and
// random numbers from a freshly seeded generator.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "Widget/UITools.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/TouchInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "support/LogCapture.h"

using namespace tin;
using namespace tin::ui;

namespace {

// Exercises the widget helpers against a small live scene, then checks the random helpers
// statistically without any scene. Setup builds a tree with a button one level down and an image
// directly under the root, whose names differ only by a trailing space, so a lookup that trimmed
// or loosely matched names would return the wrong widget. The widget tests wire a callback through
// a helper, then send touches through the director's input to see whether it fires. The director
// is a shared instance, so it is reset both before and after a test.
class UITools : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setSteppedMode(1.0f / 60.0f);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        root = Layout::create();
        root->setContentSize(Size(400, 400));
        scene->addChild(root);
        Layout* group = Layout::create();  // names are found below nested widgets too
        root->addChild(group);
        button = Button::create();
        button->setName("play ");
        button->setContentSize(Size(100, 100));
        button->setPosition(Vec2(100, 100));
        // Touch starts disabled so that the later check proves quickButton turned it on.
        button->setTouchEnabled(false);
        group->addChild(button);
        image = ImageView::create();
        image->setName("play");
        image->setContentSize(Size(50, 50));
        image->setPosition(Vec2(300, 300));
        root->addChild(image);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    // Began and ended share id 0 and the same point, so they form one complete press and release
    // without movement.
    void tap(const Vec2& p) {
        Director::getInstance()->getTouchInput()->touchesBegan({{0, p}});
        Director::getInstance()->getTouchInput()->touchesEnded({{0, p}});
    }

    Scene* scene = nullptr;
    Layout* root = nullptr;
    Button* button = nullptr;
    ImageView* image = nullptr;
};

TEST_F(UITools, QuickButtonWiresTheNamedButton) {
    std::vector<std::string> seen;
    Button* wired = quickButton("play ", root, [&](Node* sender, TouchEventType type) {
        if (type == TouchEventType::Ended) seen.push_back(sender->getName());
    });
    ASSERT_EQ(wired, button);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_TRUE(button->isTouchEnabled());
    tap(Vec2(100, 100));
    EXPECT_EQ(seen, std::vector<std::string>{"play "});
}

TEST_F(UITools, QuickButtonRefusesWhatIsNotAButton) {
    // "play" exists but is an image, while "missing" is not in the tree; both must give the same
    // null result and error.
    for (const char* name : {"play", "missing"}) {
        // A fresh capture per name keeps the first name's message from satisfying the second
        // name's check.
        tin::test::LogCapture log;
        EXPECT_EQ(quickButton(name, root, [](Node*, TouchEventType) {}), nullptr) << name;
        EXPECT_TRUE(log.contains("btn is nullptr.", LogLevel::Error)) << log.joined();
        EXPECT_TRUE(log.contains("UITools")) << log.joined();
    }
    EXPECT_FALSE(image->isTouchEnabled());
}

TEST_F(UITools, QuickLayoutAndQuickSetVisible) {
    int ended = 0;
    // The comparison adds 1 for Ended and 0 for other events, so a full tap counts once.
    Widget* wired = quickLayout("play", root,
                                [&](Node*, TouchEventType type) { ended += type == TouchEventType::Ended; });
    ASSERT_EQ(wired, image);
    tap(Vec2(300, 300));
    EXPECT_EQ(ended, 0);  // the layout file decides whether it takes touches
    image->setTouchEnabled(true);
    tap(Vec2(300, 300));
    EXPECT_EQ(ended, 1);

    quickSetVisible("play ", root, false);
    EXPECT_FALSE(button->isVisible());
    quickSetVisible("play ", root, true);
    EXPECT_TRUE(button->isVisible());

    tin::test::LogCapture log;
    EXPECT_EQ(quickLayout("nothing", root, nullptr), nullptr);
    quickSetVisible("nothing", root, false);
    EXPECT_TRUE(log.contains("\"nothing\"", LogLevel::Error));
}

TEST_F(UITools, QuickGetAnimationStartsTheNumberedAnimation) {
    const std::string file = TIN_TEST_DATA_DIR "/armature/Pair.ExportJson";
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    Armature* armature = quickGetAnimation(0, "PairA", Vec2(12, -15));
    ASSERT_NE(armature, nullptr);
    // The armature comes back unattached, so the caller has to add it to a scene.
    EXPECT_EQ(armature->getParent(), nullptr);
    EXPECT_EQ(armature->getPosition(), Vec2(12, -15));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // Index 0 selects the movement called "idle" in this data.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_EQ(quickGetAnimation(0, "NoSuchArmature", Vec2::ZERO), nullptr);
    // The manager is shared, so loaded data would otherwise remain for later tests.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

TEST(QuickRandom, CoversTheClosedRangeEvenly) {
    int counts[3] = {0, 0, 0};
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        int v = quickRandom(0, 2);
        // These bounds must hold before v indexes counts; a failed ASSERT leaves the test before
        // the write.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++counts[v];
    }
    // 1000 expected each; the standard deviation is about 26.
    for (int c : counts) {
        // The margin of 150 is nearly six standard deviations, so an even generator will almost
        // never fail by chance.
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
    // A range of one value must return it, even at the int limits where careless width arithmetic
    // could overflow.
    for (int a : {INT_MIN, -7, 0, 42, INT_MAX}) EXPECT_EQ(quickRandom(a, a), a);
    // Every call is seeded afresh: successive draws are not one sequence
    // restarted from the same seed.
    std::set<int> distinct;
    for (int i = 0; i < 50; ++i) distinct.insert(quickRandom(0, 1000000000));
    // Among about a billion values, 50 draws should hardly ever repeat; at least 46 distinct ones
    // are required, which leaves room for chance duplicates.
    EXPECT_GT(distinct.size(), 45u);
}

TEST(QuickRandom, FloatsStayInTheHalfOpenRange) {
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        float u = quickRandomFloat(0, 1);
        ASSERT_GE(u, 0.0f);
        // The upper bound is strict because rounding a value just below 1 to float can produce
        // exactly 1.
        ASSERT_LT(u, 1.0f);
        sum += u;
        float v = quickRandomFloat(2, 4);
        ASSERT_GE(v, 2.0f);
        ASSERT_LT(v, 4.0f);
    }
    // The mean of 20000 even draws has a standard deviation of about 0.002, so 0.02 is roughly ten
    // times that.
    EXPECT_NEAR(sum / draws, 0.5, 0.02);
}

}  // namespace
