// A page imported into My pages is coloured like any page: the fill fills
// one region as one undo step, undo takes it back, the save dialog puts it
// in the gallery, and leaving keeps the progress and the thumbnail in the
// book's own folder, where reopening finds them; deleting another page
// leaves them be.
#include <map>

#include "ColouringFixture.h"
#include "Model/PageImportWork.h"
#include "Scene/SaveLayer.h"

using namespace colouring;

namespace {

constexpr int kFillPen = 11;

class MyPagesColouringTest : public ColouringTest {
protected:
    // A page made from a file a parent could have (a shipped picture).
    static int importPage(int pack, int picture) {
        const std::string art =
            tin::test::readFile(std::string(TIN_RESOURCES_DIR) + "/TintaroPacks/Pack" + std::to_string(pack) +
                                "/" + PackManager::pictureFileName(picture, "picture.png"));
        const PageImportWork::Result page =
            PageImportWork::prepare(std::vector<unsigned char>(art.begin(), art.end()));
        EXPECT_TRUE(page.ok) << page.reason;
        const MyPagesStore::Stored stored = PackManager::getInstance()->myPages().store(page.png);
        EXPECT_TRUE(stored.ok) << stored.reason;
        return stored.slot;
    }
    // A point well inside the largest region that is not the paper: a grid
    // point whose four neighbours 16 px away are in its region too.
    static tin::Vec2 insideLargestShape(GameScene* scene, tin::Color4B* region) {
        const tin::Color4B paper = regionAt(scene, picturePoint(scene, 4, 4));
        std::map<uint32_t, std::vector<tin::Vec2>> hits;
        auto key = [](const tin::Color4B& c) { return uint32_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a; };
        for (float y = 90; y < 590; y += 8) {
            for (float x = 90; x < 650; x += 8) {
                const tin::Color4B c = regionAt(scene, picturePoint(scene, x, y));
                if (c.a == 0 || c == paper) continue;
                bool inside = true;
                for (const tin::Vec2 d :
                     {tin::Vec2(16, 0), tin::Vec2(-16, 0), tin::Vec2(0, 16), tin::Vec2(0, -16)})
                    inside = inside && regionAt(scene, picturePoint(scene, x + d.x, y + d.y)) == c;
                if (inside) hits[key(c)].push_back(tin::Vec2(x, y));
            }
        }
        const std::vector<tin::Vec2>* best = nullptr;
        for (const auto& entry : hits)
            if (!best || entry.second.size() > best->size()) best = &entry.second;
        EXPECT_NE(best, nullptr) << "no shape on the page";
        if (!best) return tin::Vec2();
        const tin::Vec2 at = (*best)[best->size() / 2];
        *region = regionAt(scene, picturePoint(scene, at.x, at.y));
        return picturePoint(scene, at.x, at.y);
    }
    // The fill pen is pinned at the tray's end.
    static void chooseFillPen(GameScene* scene) {
        choosePen(scene, kFillPen);
        ASSERT_EQ(BrushManager::getInstance()->getBrush().name, "fillbucket");
    }
};

}  // namespace

TEST_F(MyPagesColouringTest, AnImportedPageIsColouredKeptAndReopenedWithItsProgress) {
    const int first = importPage(2, 3);
    const int slot = importPage(1, 1);
    ASSERT_EQ(slot, first + 1);
    const int pack = PackManager::kMyPagesPack;
    GameScene* scene = open(pack, slot);
    ASSERT_NE(scene->getScribble(), nullptr);
    tin::Color4B region;
    const tin::Vec2 at = insideLargestShape(scene, &region);

    chooseFillPen(scene);
    tap(at);
    Canvas canvas(scene->getScribble());
    int painted = 0, astray = 0;
    canvas.forEachPainted([&](int x, int y) {
        ++painted;
        if (!(regionAt(scene, canvasToWorld(scene, x, y)) == region)) ++astray;
    });
    EXPECT_GT(painted, 1000);
    EXPECT_EQ(astray, 0) << "the fill stays in its region";
    EXPECT_EQ(scene->getHistory().undoSteps(), 1u);
    tap(worldCentre(scene->getUndoButton()));
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0);
    tap(worldCentre(scene->getRedoButton()));
    EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), painted);

    choosePen(scene, 1);
    drag(at + tin::Vec2(-30, 0), at + tin::Vec2(30, 0), 6);
    // Saved to the gallery through the popup menu's save dialog, as any page.
    tap(widgetCentre(scene, "save"));
    wait(0.4f);
    tap(worldCentre(scene->getMenuButtons()[1]));
    frames(1);
    ASSERT_NE(scene->getSaveLayer(), nullptr);
    tap(widgetCentre(static_cast<tin::Node*>(scene->getSaveLayer()), "save"));
    frames(1);
    const std::vector<std::string> gallery = tin::FileUtils::getInstance()->listFiles(m_sdcard + "/Tintaro");
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_EQ(gallery[0].substr(gallery[0].size() - 4), ".jpg");
    scene->save();
    const std::vector<unsigned char> kept = canvasBytes(scene);
    EXPECT_TRUE(exists(historyPicture(pack, slot)));
    EXPECT_TRUE(exists(historyLogo(pack, slot)));
    EXPECT_EQ(historyPicture(pack, slot), m_writable + "/TintaroPacks/MyPages/" +
                                              PackManager::pictureFileName(slot, "history_picture.png"));

    // Deleting the other page leaves this one's progress where it is.
    std::string reason;
    ASSERT_TRUE(PackManager::getInstance()->myPages().remove(first, &reason)) << reason;
    EXPECT_FALSE(exists(historyPicture(pack, first)));
    GameScene* again = open(pack, slot);
    EXPECT_EQ(canvasBytes(again), kept) << "the page opens with its colouring";
    EXPECT_GE(again->getHistory().undoSteps(), 1u) << "and its undo history";
}
