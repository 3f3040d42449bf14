// Seeded random sessions of fingers on the colouring scene: strokes, second
// and third fingers arriving 0 to 1 s apart, one finger's motion per event
// in a random order, dialogs opened and closed with taps going on, a finger
// held down while the scene appeared. After every gesture: nothing painted
// unless the gesture was a deliberate stroke, zoom within 1..3, the picture
// still covering the window across, every finger counted off.
#include <random>

#include "ColouringFixture.h"
#include "Scene/SaveLayer.h"
#include "engine/scene/Layer.h"

using namespace colouring;

namespace {

class RandomTouchTest : public ColouringTest {
protected:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_random); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_random); }

    // A point over the picture, clear of the controls (the menu that drops
    // from the top-right corner, the pens along the bottom).
    // Window units: the picture may be zoomed and panned anywhere.
    tin::Vec2 onPicture(GameScene*) { return tin::Vec2(uniform(440, 860), uniform(150, 520)); }

    // Fingers 0..n-1 land `gaps` apart (finger 0 first, moving all along),
    // move one per event in a random order, and lift in a random order.
    // Returns whether the gesture may paint: only when the second finger
    // (if any) came too late to take the stroke back.
    bool fingers(GameScene* scene, int n) {
        std::vector<tin::Vec2> at(n);
        at[0] = onPicture(scene);
        press(0, at[0]);
        const tin::Vec2 heading(uniform(-1, 1), uniform(-1, 1));
        const float speed = uniform(0, 600);  // units a second
        float elapsed = 0, travel = 0;
        bool mayPaint = n == 1;
        for (int f = 1; f < n; ++f) {
            float gap = uniform(0, 1);
            int frameCount = static_cast<int>(std::lround(gap * 60));
            for (int i = 0; i < frameCount; ++i) {
                frames(1);
                elapsed += kFrame;
                const tin::Vec2 step = heading * (speed * kFrame);
                at[0] += step;
                travel += step.length();
                move(0, at[0]);
            }
            at[f] = onPicture(scene);
            if (f == 1) {
                // Clear of the two edges of the rule, where a frame's rounding decides.
                const bool nearEdge = std::fabs(elapsed - 0.6f) < 0.05f || std::fabs(travel - 150) < 12;
                if (nearEdge) m_borderline = true;
                mayPaint = !(elapsed <= 0.6f && travel < 150);
                m_second = "second finger after " + std::to_string(elapsed) + " s, " +
                           std::to_string(travel) + " units";
            }
            press(f, at[f]);
        }
        if (n == 1) {
            const int hold = pick(1, 50);
            for (int i = 0; i < hold; ++i) {
                frames(1);
                at[0] += tin::Vec2(uniform(-8, 8), uniform(-8, 8));
                move(0, at[0]);
            }
        }
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        for (int step = 0, steps = pick(1, 20); step < steps; ++step) {
            std::shuffle(order.begin(), order.end(), m_random);
            for (int f : order) {
                at[f] += tin::Vec2(uniform(-25, 25), uniform(-25, 25));
                move(f, at[f]);
            }
            frames(1);
        }
        std::shuffle(order.begin(), order.end(), m_random);
        for (int f : order) {
            release(f, at[f]);
            if (pick(0, 1)) frames(pick(1, 20));
        }
        frames(1);
        return mayPaint;
    }

    // A dialog opens and its button closes it; the child goes on tapping
    // over the picture.
    void dialogAndTaps(GameScene* scene) {
        tin::Vec2 button;
        if (pick(0, 1)) {
            if (!scene->isMenuOpen()) {
                tap(widgetCentre(scene, "save"));
                wait(0.6f);
            }
            tap(worldCentre(scene->getMenuButtons()[1]));
            frames(1);
            ASSERT_NE(scene->getSaveLayer(), nullptr);
            button =
                widgetCentre(static_cast<tin::Node*>(scene->getSaveLayer()), pick(0, 1) ? "save" : "close");
        } else {
            scene->askToReset();
            frames(1);
            button = widgetCentre(scene->getChildByName(ResetLayer::kName), "no");
        }
        tap(button);
        for (int i = 0, taps = pick(1, 6); i < taps; ++i) {
            frames(pick(1, 18));
            const tin::Vec2 at = pick(0, 2) ? button : onPicture(scene);
            press(0, at);
            frames(pick(1, 6));
            release(0, at);
        }
        frames(1);
    }

    void checkInvariants(GameScene* scene, const std::vector<unsigned char>& before, bool mayPaint,
                         const std::string& what) {
        SCOPED_TRACE(what);
        if (!mayPaint) {
            EXPECT_TRUE(canvasBytes(scene) == before)
                << "painted without a deliberate stroke (" << m_second << ")";
        }
        tin::Layer* layer = scene->getColouringLayer();
        EXPECT_GE(layer->getScale(), 1.0f);
        EXPECT_LE(layer->getScale(), 3.0f);
        const tin::Rect box = layer->getBoundingBox();
        EXPECT_LE(box.getMinX(), 0.01f);
        EXPECT_GE(box.getMaxX(), quickWinWidth() - 0.01f);
        EXPECT_EQ(scene->getFingerCount(), 0);
        EXPECT_EQ(input()->getActiveCount(), 0u);
    }

    std::mt19937 m_random;
    bool m_borderline = false;
    std::string m_second;  // how the last gesture's second finger came
};

TEST_F(RandomTouchTest, SeededSessionsPaintOnlyDeliberateStrokes) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        m_random.seed(seed);
        // A finger already down while the scene loads and appears.
        GameScene* scene = GameScene::create(1, 1);
        ASSERT_NE(scene, nullptr);
        tin::Director::getInstance()->runWithScene(scene);
        frames(1);
        press(7, tin::Vec2(600, 300));
        ASSERT_TRUE(runUntil([&] { return scene->getLoadCount() == 2; }, 20.0));
        tap(worldCentre(scene->getLoadingLayer()->getTapToStart()));
        wait(0.6f);
        std::vector<unsigned char> before = canvasBytes(scene);
        for (int i = 0; i < 6; ++i) {
            move(7, onPicture(scene));
            frames(pick(1, 10));
        }
        release(7, onPicture(scene));
        frames(1);
        checkInvariants(scene, before, false, "a finger from before the scene appeared");

        for (int g = 0; g < 24; ++g) {
            before = canvasBytes(scene);
            const int kind = pick(0, 5);
            bool mayPaint = true;
            std::string what;
            m_borderline = false;
            if (kind <= 1) {
                what = "one finger";
                mayPaint = fingers(scene, 1);
            } else if (kind <= 3) {
                what = "two fingers";
                mayPaint = fingers(scene, 2);
            } else if (kind == 4) {
                what = "three to five fingers";
                mayPaint = fingers(scene, pick(3, 5));
            } else {
                what = "a dialog closed, taps go on";
                dialogAndTaps(scene);
                mayPaint = false;
            }
            if (m_borderline) mayPaint = true;  // either way is right there
            checkInvariants(scene, before, mayPaint, "gesture " + std::to_string(g) + ": " + what);
            wait(uniform(0, 1) < 0.5f ? 0.0f : 0.6f);
        }
        tin::Director::getInstance()->reset();
        tin::Director::getInstance()->setGLContext(context);
        tin::Director::getInstance()->setSteppedMode(kFrame);
    }
}

}  // namespace
