// Where a page can be reloaded at any moment, the progress is saved soon
// after every change, once no finger is on the picture; and "Saved!" (toast,
// voice, flight) waits for the platform to have the gallery picture kept.
#include <sys/stat.h>

#include "ColouringFixture.h"
#include "DesktopDeviceServices.h"
#include "DesktopToastView.h"
#include "Scene/SaveLayer.h"
#include "Scene/SavedFlight.h"
#include "engine/platform/StorageCommit.h"

using namespace colouring;

namespace {

long long modifiedNanos(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

class KeptSoonTest : public ColouringTest {
protected:
    void TearDown() override {
        GameScene::setSaveAfterChanges(0);
        tin::setStorageCommitter(nullptr);
        tin::DesktopDeviceServices::setToastHandler(nullptr);
        ColouringTest::TearDown();
    }
};

// One case: what the child does after the picture opened, and whether the
// progress file is there after it.
struct Case {
    const char* name;
    float saveAfter;
    std::function<void(GameScene*)> act;
    bool stored;
};

}  // namespace

TEST_F(KeptSoonTest, TheProgressIsSavedOnceTheChildHasStoppedForTheDelay) {
    auto stroke = [](GameScene* s) { drag(belly(s), belly(s) + tin::Vec2(30, 20), 8); };
    const std::vector<Case> cases = {
        {"a stroke, then less than the delay", 1.0f,
         [&](GameScene* s) {
             stroke(s);
             wait(0.7f);
         },
         false},
        {"a stroke, then the delay", 1.0f,
         [&](GameScene* s) {
             stroke(s);
             wait(1.1f);
         },
         true},
        {"a finger painting for twice the delay", 1.0f,
         [](GameScene* s) {
             press(0, belly(s));
             for (int i = 1; i <= 12; ++i) {
                 move(0, belly(s) + tin::Vec2(3.0f * i, 0));
                 wait(1.0f / 6);
             }
         },
         false},
        {"a stroke ending after a finger painted past the delay", 1.0f,
         [](GameScene* s) {
             press(0, belly(s));
             for (int i = 1; i <= 12; ++i) {
                 move(0, belly(s) + tin::Vec2(3.0f * i, 0));
                 wait(1.0f / 6);
             }
             release(0, belly(s) + tin::Vec2(36, 0));
             wait(1.1f);
         },
         true},
        {"two fingers zooming only", 1.0f,
         [](GameScene* s) {
             pinch(belly(s), 80, 160, 8);
             wait(1.5f);
         },
         false},
        {"a stroke with no delay set (the devices)", 0.0f,
         [&](GameScene* s) {
             stroke(s);
             wait(3.0f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene::setSaveAfterChanges(c.saveAfter);
        tin::FileUtils::getInstance()->removeFile(historyPicture());
        GameScene* scene = open();
        c.act(scene);
        EXPECT_EQ(exists(historyPicture()), c.stored);
        EXPECT_EQ(exists(historyLogo()), c.stored);
        GameScene::setSaveAfterChanges(0);
        input()->touchesCancelled({{0, belly(scene)}});  // a finger left down
        tin::FileUtils::getInstance()->removeFile(historyLogo());
    }
}

// An undo, a redo and a reset change the picture as a stroke does.
TEST_F(KeptSoonTest, UndoRedoAndResetAreSavedSoonToo) {
    GameScene::setSaveAfterChanges(1.0f);
    GameScene* scene = open();
    drag(belly(scene), belly(scene) + tin::Vec2(30, 20), 8);
    wait(1.1f);
    ASSERT_TRUE(exists(historyPicture()));
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"undo", [&] { tap(widgetCentre(scene, "undo")); }},
        {"redo", [&] { tap(widgetCentre(scene, "redo")); }},
        {"reset", [&] { scene->resetPicture(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        const long long before = modifiedNanos(historyPicture());
        change.second();
        wait(0.5f);
        EXPECT_EQ(modifiedNanos(historyPicture()), before) << "saved before the delay";
        wait(0.6f);
        EXPECT_GT(modifiedNanos(historyPicture()), before);
    }
}

// The platform keeps the gallery's picture later (or not): the child hears
// and sees "Saved!" only once it has, and "Save failed!" with its sign when
// it could not.
TEST_F(KeptSoonTest, SavedIsSaidOnlyOnceThePictureIsKept) {
    std::vector<std::string> toasts;
    tin::DesktopDeviceServices::setToastHandler([&](const std::string& m) {
        toasts.push_back(m);
        tin::DesktopToastView::show(m);
    });
    std::vector<tin::StoredCallback> pending;
    tin::setStorageCommitter([&](tin::StoredCallback done) { pending.push_back(std::move(done)); });
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        toasts.clear();
        pending.clear();
        GameScene* scene = open();
        if (!scene->isMenuOpen()) {
            tap(widgetCentre(scene, "save"));
            wait(0.4f);
        }
        tap(worldCentre(scene->getMenuButtons()[1]));
        frames(1);
        SaveLayer* dialog = scene->getSaveLayer();
        ASSERT_NE(dialog, nullptr);
        effectsPlayed();
        tap(widgetCentre(dialog, "save"));
        frames(2);
        EXPECT_TRUE(toasts.empty()) << "said before the picture was kept: " << toasts.front();
        EXPECT_FALSE(played(effectsPlayed(), SaveLayer::kSavedVoice));
        EXPECT_EQ(scene->getChildByName(SavedFlight::kName), nullptr);
        ASSERT_EQ(pending.size(), 1u);

        pending[0](kept, kept ? "" : "QuotaExceededError");
        frames(1);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], kept ? SaveLayer::kSavedToast : SaveLayer::kFailedToast);
        EXPECT_EQ(played(effectsPlayed(), SaveLayer::kSavedVoice), kept);
        EXPECT_EQ(scene->getChildByName(SavedFlight::kName) != nullptr, kept);
        tin::Node* toast = scene->getChildByName(tin::DesktopToastView::kNodeName);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getChildByName(tin::DesktopToastView::kSignName) != nullptr, !kept)
            << "the crossed-out save sign goes with a failed save only";
    }
}

// The answer may come after the child left the colouring scene: the toast
// and the voice still come, the flight (which belongs to that scene) not.
TEST_F(KeptSoonTest, AnAnswerAfterTheSceneWasLeftStillSaysSo) {
    std::vector<std::string> toasts;
    tin::DesktopDeviceServices::setToastHandler([&](const std::string& m) { toasts.push_back(m); });
    std::vector<tin::StoredCallback> pending;
    tin::setStorageCommitter([&](tin::StoredCallback done) { pending.push_back(std::move(done)); });
    GameScene* scene = open();
    if (!scene->isMenuOpen()) {
        tap(widgetCentre(scene, "save"));
        wait(0.4f);
    }
    tap(worldCentre(scene->getMenuButtons()[1]));
    frames(1);
    ASSERT_NE(scene->getSaveLayer(), nullptr);
    tap(widgetCentre(scene->getSaveLayer(), "save"));
    frames(1);
    tap(widgetCentre(scene, "back"));
    wait(0.5f);
    ASSERT_EQ(pending.size(), 1u);
    effectsPlayed();
    pending[0](true, "");
    frames(1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], SaveLayer::kSavedToast);
    EXPECT_TRUE(played(effectsPlayed(), SaveLayer::kSavedVoice));
    EXPECT_EQ(tin::Director::getInstance()->getRunningScene()->getChildByName(SavedFlight::kName), nullptr);
}
