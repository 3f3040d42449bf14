// A scene built for one window and refitted to another lies as a scene
// built for the second one does: every node of the two trees covers the
// same rectangle of the window (state the scene had, a dialog, stays).
#include <functional>
#include <sstream>

#include "Model/GalleryFolder.h"
#include "Scene/ChooseScene.h"
#include "Scene/ContinueLayer.h"
#include "Scene/DeletePictureDialog.h"
#include "Scene/ExitLayer.h"
#include "Scene/GalleryScene.h"
#include "Scene/HomeScene.h"
#include "Scene/ParentalGate.h"
#include "Scene/SceneRefit.h"
#include "Scene/SettingLayer.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "shell/SceneFixture.h"
#include "support/NodeGeometry.h"

namespace shelltest {
namespace {

// Compares scenes adapted from one window size to another with scenes built directly at the second
// size. For each entry of the table and each ordered pair of different sizes, a scene is made in
// the first window, the window is changed, refitScene() is given the scene with the old window
// size, and a second copy is built in the new window. The two trees are then compared node by
// node. Both copies come from the same maker and the same random seed, so a difference found comes
// from layout.
struct SceneCase {
    const char* name;
    std::function<tin::Node*()> make;
};

// Returns the scene, so a maker can stay one expression. A null scene is passed on as null, which
// build() reports with the case's name.
tin::Node* withDialog(tin::Node* scene, tin::Node* dialog) {
    if (scene && dialog) scene->addChild(dialog, 50);
    return scene;
}

// The entries hold functions, not finished nodes: a scene must be made after useFrame() has set
// the window it is laid out for.
const SceneCase kScenes[] = {
    {"home", [] { return static_cast<tin::Node*>(HomeScene::create()); }},
    {"home+settings", [] { return withDialog(HomeScene::create(), SettingLayer::create()); }},
    {"home+exit", [] { return withDialog(HomeScene::create(), ExitLayer::create()); }},
    {"home+gate", [] { return withDialog(HomeScene::create(), ParentalGate::create([] {})); }},
    {"shelf", [] { return static_cast<tin::Node*>(ChooseScene::create(true, 0, 0)); }},
    {"pages", [] { return static_cast<tin::Node*>(ChooseScene::create(false, 2, 6)); }},
    {"gallery", [] { return static_cast<tin::Node*>(GalleryScene::create()); }},
    {"pages+continue",
     [] { return withDialog(ChooseScene::create(false, 1, 6), ContinueLayer::create(1, 1)); }},
    {"gallery+delete", [] { return withDialog(GalleryScene::create(), DeletePictureDialog::create([] {})); }},
};

// Window sizes in pixels: 16:9, 4:3, 3:2, a tall phone, upright.
const tin::Size kFrames[] = {{1136, 640}, {2048, 1536}, {960, 640}, {2400, 1080}, {640, 1136}};

std::string sizeName(const tin::Size& s) {
    std::ostringstream out;
    out << s.width << "x" << s.height;
    return out.str();
}

class RefitTest : public SceneFixture {
protected:
    // A gallery of its own with seven pictures: rows of cards to lay out.
    void SetUp() override {
        // The base comes first, as the path on the next line is built from its `writable` folder.
        SceneFixture::SetUp();
        ::setenv("TINTARO_SDCARD", (writable + "sdcard").c_str(), 1);
        const std::string folder = GalleryFolder::path();
        tin::FileUtils::getInstance()->createDirectories(folder);
        // Four bytes per pixel: 80 * 60 * 4 = 19200, each of value 180.
        std::vector<unsigned char> rgba(80 * 60 * 4, 180);
        for (int i = 0; i < 7; ++i) {
            tin::RefPtr<tin::Image> image(tin::Image::create());
            ASSERT_TRUE(image->initWithRawData(rgba.data(), 80, 60));
            ASSERT_TRUE(image->saveToFile(folder + std::to_string(1700000000000LL + i) + ".jpg", false));
        }
    }
    void TearDown() override {
        ::unsetenv("TINTARO_SDCARD");
        SceneFixture::TearDown();
    }
    void useFrame(const tin::Size& frame) {
        tin::Director::getInstance()->setFrameSize(frame);
        fitWindow(frame);
    }
    tin::Node* build(const SceneCase& c) {
        // Restarted before each build, so random choices fall the same way in the refitted and the
        // fresh scene.
        tin::useFixedRandomSequence(7);
        tin::Node* scene = c.make();
        EXPECT_NE(scene, nullptr) << c.name;
        return scene;
    }
};

TEST_F(RefitTest, ARefittedSceneLiesAsOneBuiltForTheNewWindow) {
    for (const SceneCase& c : kScenes) {
        for (const tin::Size& from : kFrames) {
            for (const tin::Size& to : kFrames) {
                if (from == to) continue;
                useFrame(from);
                tin::RefPtr<tin::Node> refitted(build(c));
                // Must be read before useFrame(to), since afterwards the director no longer gives
                // the old size.
                const tin::Size before = tin::Director::getInstance()->getWinSize();
                useFrame(to);
                refitScene(refitted.get(), before);
                tin::RefPtr<tin::Node> fresh(build(c));
                ASSERT_TRUE(refitted && fresh);
                EXPECT_EQ(tin::test::firstDifference(refitted.get(), fresh.get(), ""), "")
                    << c.name << " " << sizeName(from) << " -> " << sizeName(to);
            }
        }
    }
    // The last pair leaves the window at 2400 x 1080.
    useFrame(tin::Size(1136, 640));
}

}  // namespace
}  // namespace shelltest
