// Every yes/no question keeps its answers in the same places: the green tick
// that goes on with what the child asked on the right, the way back on the
// left, whichever question it is and whatever the window's shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scene/ContinueLayer.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/ExitLayer.h"
#include "Scene/ResetLayer.h"
#include "engine/ui/Button.h"
#include "shell/SceneFixture.h"

namespace {

class YesNoPlacesTest : public shelltest::SceneFixture {};

// One row of the test's table: how to build a question and what its two answers should look like.
struct Question {
    const char* name;
    // Builds the dialog, wiring whichever answers it can report to the two counters. A question
    // that is not tapped leaves both pointers unused.
    std::function<tin::Node*(int* goneOn, int* wentBack)> make;
    // Widget names, not meanings: "reset" goes on in the exit and delete questions but is the way
    // back in "continue or start again", so each row names its own pair.
    const char* goOn;  // the button that goes on
    const char* back;
    const char* goOnPicture;
    bool tapped;  // the answer is tapped (exit ends the game, continue opens a picture)
};

TEST_F(YesNoPlacesTest, TheGreenTickGoesOnAndIsAlwaysOnTheRight) {
    const Question questions[] = {
        {"exit", [](int*, int*) { return static_cast<tin::Node*>(ExitLayer::create()); }, "reset", "continue",
         "popup/yes.png", false},
        {"delete",
         [](int* goneOn, int*) {
             return static_cast<tin::Node*>(DeletePictureDialog::create([goneOn] { ++*goneOn; }));
         },
         "reset", "continue", "popup/yes.png", true},
        {"continue or start again",
         [](int*, int*) { return static_cast<tin::Node*>(ContinueLayer::create(1, 1)); }, "continue", "reset",
         "popup/continue.png", false},
        {"reset",
         [](int* goneOn, int* wentBack) {
             // One callback receives both answers, so the flag picks the counter; this is the only
             // row that can raise wentBack.
             return static_cast<tin::Node*>(
                 ResetLayer::create([goneOn, wentBack](bool yes) { ++*(yes ? goneOn : wentBack); }));
         },
         "yes", "no", "reset/yes.png", true},
    };
    const tin::Size shapes[] = {{1136, 640}, {1024, 768}, {960, 640}};
    for (const tin::Size& shape : shapes) {
        // Resized before any dialog is built, so each one is laid out for this shape.
        tin::Director::getInstance()->resizeWindow(shape);
        for (const Question& q : questions) {
            SCOPED_TRACE(std::string(q.name) + " at " + std::to_string(static_cast<int>(shape.width)) + "x" +
                         std::to_string(static_cast<int>(shape.height)));
            // Fresh for each question and shape. The dialog's callback keeps their addresses, so
            // the tap has to happen within this pass.
            int goneOn = 0, wentBack = 0;
            tin::Scene* scene = run(tin::Scene::create());
            tin::Node* dialog = q.make(&goneOn, &wentBack);
            ASSERT_NE(dialog, nullptr);
            scene->addChild(dialog, 10);
            frames(1);
            // The cast gives null both for a missing name and for a widget that is not a button,
            // and the asserts below then end the whole test.
            auto* goOn = dynamic_cast<tin::ui::Button*>(tin::ui::seekWidgetByName(dialog, q.goOn));
            auto* back = dynamic_cast<tin::ui::Button*>(tin::ui::seekWidgetByName(dialog, q.back));
            ASSERT_NE(goOn, nullptr);
            ASSERT_NE(back, nullptr);
            const tin::Vec2 right = centreOf(goOn), left = centreOf(back);
            // Compares centres: with the way back at x = 400, going on must lie beyond 500.
            EXPECT_GT(right.x, left.x + 100) << "go on is on the right";
            EXPECT_NEAR(right.y, left.y, 1) << "side by side";
            EXPECT_NE(goOn->getNormalFile().find(q.goOnPicture), std::string::npos) << goOn->getNormalFile();
            if (q.tapped) {
                // Taps the position rather than the button found by name, so whatever answers at
                // that spot is what gets counted.
                tap(right);
                frames(2);
                EXPECT_EQ(goneOn, 1) << "the right-hand answer went on";
                EXPECT_EQ(wentBack, 0);
            }
        }
    }
}

}  // namespace
