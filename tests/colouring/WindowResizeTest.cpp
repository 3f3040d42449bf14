// The window changes size while the child colours (the phone turns, the
// navigation bar hides, the desktop window is dragged): the scene lies as
// one built for the new window, the painting and the zoom stay, and an
// upright window shows the game letterboxed with the turn-the-phone picture.
#include "ColouringFixture.h"
#include "Scene/SceneRefit.h"
#include "engine/base/Random.h"
#include "support/NodeGeometry.h"

using namespace colouring;

namespace {

class WindowResizeTest : public ColouringTest {
protected:
    // As a host does: the frame changes and the Director tells the game.
    static void resize(const tin::Size& frame) { tin::Director::getInstance()->resizeWindow(frame); }

    // Where the scene's controls lie against those of a scene built now.
    static std::map<std::string, tin::Rect> controlOffsets(GameScene* scene) {
        tin::RefPtr<GameScene> fresh(GameScene::create(1, 1));
        EXPECT_TRUE(fresh);
        if (!fresh) return {};
        return tin::test::namedOffsets(scene->getUIRoot(), fresh->getUIRoot());
    }
};

TEST_F(WindowResizeTest, ResizingMidSessionRefitsEveryPartAndKeepsThePaintingAndTheZoom) {
    tin::Director* director = tin::Director::getInstance();
    director->setFrameSize(tin::Size(1136, 640));
    fitWindow(tin::Size(1136, 640));
    listenForWindowResizes();
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(0, -60), 20);
    pinch(belly(scene), 100, 240, 4);
    tin::Layer* layer = scene->getColouringLayer();
    const float zoom = layer->getScale();
    ASSERT_GT(zoom, 1.4f);
    const std::vector<unsigned char> painted = canvasBytes(scene);
    const tin::Vec2 anchorBefore = layer->getAnchorPoint(), placeBefore = layer->getPosition();

    struct Step {
        tin::Size frame;
        bool portrait;
    };
    const Step steps[] = {{{1024, 768}, false}, {{960, 640}, false},   {{640, 1136}, true},
                          {{1080, 2400}, true}, {{2400, 1080}, false}, {{1136, 640}, false}};
    const std::map<std::string, tin::Rect> played = controlOffsets(scene);
    for (const char* control : {"back", "save", "left_border"})
        ASSERT_TRUE(played.count(control)) << control << " is not compared";
    tin::Size window = director->getWinSize();
    tin::Vec2 picture = scene->getScribble()->convertToWorldSpace(tin::Vec2());
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(int(step.frame.width)) + "x" + std::to_string(int(step.frame.height)));
        resize(step.frame);
        frames(2);
        // The launch's fit for that screen (turned when upright).
        const tin::Size landscape =
            step.portrait ? tin::Size(step.frame.height, step.frame.width) : step.frame;
        const float s = std::min(landscape.width / 960, landscape.height / 640);
        EXPECT_NEAR(director->getWinSize().width, std::round(landscape.width / s), 0.01f);
        EXPECT_NEAR(director->getWinSize().height, std::round(landscape.height / s), 0.01f);
        // No bars on a landscape window; bars above and below an upright one,
        // with the picture in the upper bar.
        const tin::Rect viewport = director->getViewport();
        if (step.portrait) {
            EXPECT_NEAR(viewport.size.width, step.frame.width, 1.0f);
            EXPECT_GT(viewport.origin.y, step.frame.height / 5);
            ASSERT_NE(director->getOverlayNode(), nullptr);
            EXPECT_GT(director->getOverlayNode()->getPositionY(),
                      director->getWindowSizeInUnits().height * 0.75f);
        } else {
            EXPECT_NEAR(viewport.size.width, step.frame.width, 1.0f);
            EXPECT_NEAR(viewport.size.height, step.frame.height, 1.0f);
            EXPECT_EQ(director->getOverlayNode(), nullptr);
        }
        // Painting and zoom as they were; the picture moved with the design area.
        EXPECT_TRUE(canvasBytes(scene) == painted) << "the painting changed";
        EXPECT_FLOAT_EQ(layer->getScale(), zoom);
        const tin::Size now = director->getWinSize();
        const tin::Vec2 shift((now.width - window.width) / 2, (now.height - window.height) / 2);
        const tin::Vec2 pictureNow = scene->getScribble()->convertToWorldSpace(tin::Vec2());
        EXPECT_NEAR(pictureNow.x, picture.x + shift.x, 0.05f);
        EXPECT_NEAR(pictureNow.y, picture.y + shift.y, 0.05f);
        window = now;
        picture = pictureNow;
        // The controls lie as in a scene built for this window (the pens
        // list kept where the game had moved it).
        EXPECT_EQ(tin::test::offsetsDifference(controlOffsets(scene), played), "");
    }
    // Back on the first window: the picture is where it was.
    EXPECT_NEAR(layer->getPosition().x, placeBefore.x, 0.05f);
    EXPECT_NEAR(layer->getPosition().y, placeBefore.y, 0.05f);
    EXPECT_NEAR(layer->getAnchorPoint().x, anchorBefore.x, 1e-4f);

    // A finger in the middle of a stroke when the window changes: the stroke
    // ends there (the finger's place means another point now).
    press(0, head(scene));
    frames(20);
    move(0, head(scene) + tin::Vec2(30, 0));
    frames(1);
    resize(tin::Size(1024, 768));
    EXPECT_EQ(input()->getActiveCount(), 0u);
    EXPECT_EQ(scene->getFingerCount(), 0);
    resize(tin::Size(1136, 640));
    frames(1);

    // It still paints where the finger is.
    const int before = Canvas(scene->getScribble()).paintedCount();
    tap(body(scene));
    EXPECT_GT(Canvas(scene->getScribble()).paintedCount(), before);
}

}  // namespace
