// The runner killed (kill -9) in the middle of its saves: at the next
// opening the thumbnail is the one of the progress picture's own save and
// the undo history matches the picture. Each run kills the runner at a
// step of its writing picked at random (seeded): the k-th change inotify
// reports in the pack's folder.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "ColouringFixture.h"
#include "support/FolderWatch.h"

using namespace colouring;

namespace {

// The runner under test: this build's, unless TINTARO_RUNNER names another
// (an older build, to see the test fail on it).
std::string runnerPath() {
    const char* other = std::getenv("TINTARO_RUNNER");
    return other && *other ? other : std::string(TIN_BINARY_DIR) + "/tintaro";
}

// Strokes in turn over the picture, each stored by a trip to the background.
std::string savingScript(int saves) {
    std::string script = "wait 2\ntap 568 320\nwait 0.6\n";
    for (int i = 0; i < saves; ++i) {
        const int x = 560 + (i % 6) * 70, y = 140 + (i / 6) * 90;
        script += "drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 90) + " " +
                  std::to_string(y + 50) + " 0.2\nbackground\nforeground\nwait 0.05\n";
    }
    return script;
}

class KilledSaveTest : public ColouringTest {
protected:
    // Starts the runner on this test's writable folder and kills it at the
    // `killAt`-th change in the pack's folder (or lets it finish when there
    // are fewer). True when it was killed.
    bool runAndKill(const std::string& script, int killAt) {
        const std::string scriptPath = m_writable + "/saves.txt";
        std::ofstream(scriptPath) << script;
        tin::test::FolderWatch watch(PackManager::getInstance()->getPackPath(1, true));
        EXPECT_TRUE(watch.isWatching());
        const std::string runner = runnerPath();
        const std::string shots = m_writable + "/shots";
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl(runner.c_str(), runner.c_str(), "--headless", "--size", "1136x640", "--open", "1", "1",
                    "--script", scriptPath.c_str(), "--out", shots.c_str(), "--skip-unseen-frames",
                    "--writable", m_writable.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (watch.killAt(child, killAt, &status)) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the runner failed";
        return false;
    }

    // The thumbnail on disk is the one the progress picture makes, and the
    // undo history is the progress picture's.
    void expectOneSave() {
        tin::test::LogCapture log;
        GameScene* scene = open();
        frames(1);  // the frame after loading draws the thumbnail's cover
        ASSERT_TRUE(scene->getThumbnail().isReady());
        tin::PixelRows canvas;
        ASSERT_TRUE(scene->getScribble()->getCanvas()->getRenderTexture()->readRows(&canvas));
        const std::vector<unsigned char> expected = scene->getThumbnail().compose(canvas);
        tin::RefPtr<tin::Image> logo(new tin::Image());
        logo->release();
        ASSERT_TRUE(logo->initWithFile(historyLogo()));
        const int w = scene->getThumbnail().getWidth(), h = scene->getThumbnail().getHeight();
        ASSERT_EQ(logo->getWidth(), w);
        ASSERT_EQ(logo->getHeight(), h);
        // The line art is drawn by each process's own GPU work and may round
        // differently; the strokes (the marker's red) are what tell saves apart.
        auto red = [](const Pixel& p) { return p.r > 150 && p.g < 110 && p.b < 110; };
        int painted = 0, apart = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* e = expected.data() + (static_cast<size_t>(y) * w + x) * 4;
                const bool shouldBe = red(Pixel{e[0], e[1], e[2], 255});
                painted += shouldBe;
                apart += shouldBe != red(tin::test::pixelAt(logo.get(), x, y));
            }
        ASSERT_GT(painted, 100);
        // A few pixels at the strokes' soft edges fall either side of "red";
        // one stroke more or less is well over a hundred.
        EXPECT_LE(apart, 8) << "the thumbnail shows another save than the progress picture (" << apart
                            << " of " << painted << " painted pixels differ)";
        EXPECT_FALSE(log.contains("dropped")) << log.joined();
        EXPECT_TRUE(log.contains("undo history restored")) << log.joined();
        tin::Director::getInstance()->replaceScene(tin::Scene::create());
        frames(2);
    }
};

}  // namespace

TEST_F(KilledSaveTest, AKilledSaveLeavesThumbnailPictureAndHistoryOfOneSave) {
    // A picture coloured earlier, as the runner finds it.
    GameScene* scene = open();
    drag(body(scene), body(scene) + tin::Vec2(60, 30), 6);
    scene->save();
    tin::Director::getInstance()->replaceScene(tin::Scene::create());
    frames(2);

    std::mt19937 random(4711);
    // About three saves' worth of changes: every step of a save gets hit.
    std::uniform_int_distribution<int> step(1, 36);
    int killed = 0;
    for (int run = 0; run < 5; ++run) {
        const int at = step(random);
        SCOPED_TRACE("killed at change " + std::to_string(at));
        if (runAndKill(savingScript(8), at)) ++killed;
        expectOneSave();
    }
    EXPECT_GT(killed, 0);
}
