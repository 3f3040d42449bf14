// A seeded random child on a coloured picture: strokes, dots, fills, undo
// and redo, the reset question, leaving and reopening, a crash, trips to the
// background, and GL contexts lost with or without the canvas's painting
// read back first, between steps or in the middle of a stroke. After every
// step, what the last completed save wrote is what is on disk, byte for
// byte; a save that completed holds what the child saw; a lost context
// leaves every finished stroke on the canvas; and every opening shows what
// is on disk.
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "AppLauncher.h"
#include "ColouringFixture.h"
#include "ContextSwitch.h"

using namespace colouring;

namespace {

constexpr int kSteps = 44;
constexpr int kTolerance = 2;

// What a pixel (straight alpha) shows over the white paper, premultiplied.
struct Shown {
    int c[3];
    explicit Shown(const unsigned char* p) {
        for (int i = 0; i < 3; ++i) c[i] = (p[i] * p[3] + 127) / 255 + 255 - p[3];
    }
    bool near(const Shown& o) const {
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - o.c[i]) > kTolerance) return false;
        return true;
    }
};

class RandomSessionTest : public ColouringTest, public ::testing::WithParamInterface<unsigned> {
protected:
    enum class Step {
        Stroke,
        Dot,
        Fill,
        Undo,
        Redo,
        Reset,
        Reopen,
        Crash,
        Background,
        KeptContext,
        LostContext,
        LostMidStroke
    };

    void SetUp() override {
        ColouringTest::SetUp();
        m_contexts.reset(new ContextSwitch(context));
    }
    void TearDown() override {
        m_contexts.reset();
        ColouringTest::TearDown();
    }

    std::string fileBytes() const {
        std::ifstream in(historyPicture(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    tin::RefPtr<tin::Image> onDisk() const {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        return exists(historyPicture()) && image->initWithFile(historyPicture()) ? image
                                                                                 : tin::RefPtr<tin::Image>();
    }
    static tin::RefPtr<tin::Image> canvasImage(GameScene* scene) {
        tin::RefPtr<tin::Image> image(scene->getScribble()->getCanvas()->newImage());
        image->release();  // newImage hands over its own reference
        return image;
    }
    // Pixels of `b` that do not show as those of `a` do over white paper.
    static int differing(const tin::Image& a, const tin::Image& b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.getDataLen(); i += 4)
            if (!Shown(a.getData() + i).near(Shown(b.getData() + i))) ++n;
        return n;
    }

    GameScene* reopen() {
        GameScene* scene = open();
        if (auto file = onDisk()) {
            EXPECT_EQ(differing(*canvasImage(scene), *file), 0) << "the opening does not show the file";
        } else {
            EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0) << "nothing saved, yet painted";
        }
        if (m_random() % 2) choosePen(scene, 1 + static_cast<int>(m_random() % 10));
        return scene;
    }

    // A save that completed holds what the child saw, and becomes what the
    // disk must hold.
    template <typename Fn>
    void saving(GameScene* scene, Fn&& leave) {
        const tin::RefPtr<tin::Image> shown = canvasImage(scene);
        tin::test::LogCapture log;
        leave();
        if (!log.contains("saved " + historyPicture())) return;
        const tin::RefPtr<tin::Image> file = onDisk();
        ASSERT_TRUE(file) << "a completed save left no readable progress picture";
        EXPECT_EQ(differing(*shown, *file), 0) << "the saved picture is not what the child saw";
        m_saved = fileBytes();
    }

    tin::Vec2 somewhere(GameScene* scene) {
        return picturePoint(scene, 60 + m_random() % 650, 60 + m_random() % 570);
    }
    Step pick() {
        static const Step kWeighted[] = {
            Step::Stroke, Step::Stroke,     Step::Stroke,      Step::Dot,         Step::Fill,
            Step::Undo,   Step::Undo,       Step::Redo,        Step::Reset,       Step::Reopen,
            Step::Crash,  Step::Background, Step::KeptContext, Step::LostContext, Step::LostMidStroke};
        return kWeighted[m_random() % (sizeof(kWeighted) / sizeof(kWeighted[0]))];
    }

    void play(GameScene*& scene, Step step) {
        switch (step) {
            case Step::Stroke: {
                const tin::Vec2 from = somewhere(scene);
                drag(from, from + tin::Vec2(-60.0f + m_random() % 120, -60.0f + m_random() % 120),
                     2 + m_random() % 8);
                break;
            }
            case Step::Dot:
                tap(somewhere(scene));
                break;
            case Step::Fill:
                chooseFillPen(scene);
                tap(somewhere(scene));
                break;
            case Step::Undo:
                tap(worldCentre(scene->getUndoButton()));
                break;
            case Step::Redo:
                tap(worldCentre(scene->getRedoButton()));
                break;
            case Step::Reset:
                scene->askToReset();
                frames(1);
                answerReset(scene, m_random() % 2);
                break;
            case Step::Reopen:
                saving(scene, [&] {
                    tap(widgetCentre(scene, "back"));
                    frames(1);
                });
                scene = reopen();
                break;
            case Step::Crash:  // gone without a save: the disk keeps the last one
                tin::Director::getInstance()->replaceScene(tin::Scene::create());
                frames(2);
                scene = reopen();
                break;
            case Step::Background:
                saving(scene, [&] { m_app.onEnterBackground(); });
                frames(2);
                m_app.onEnterForeground();
                frames(1);
                break;
            case Step::KeptContext:
            case Step::LostContext: {
                const tin::RefPtr<tin::Image> before = canvasImage(scene);
                m_contexts->lose(step == Step::KeptContext ? nullptr
                                                           : scene->getScribble()->getCanvas()->getTexture());
                frames(1);
                EXPECT_EQ(differing(*before, *canvasImage(scene)), 0)
                    << "the lost context took painting with it";
                break;
            }
            case Step::LostMidStroke:
                loseMidStroke(scene);
                break;
        }
    }

    // The context goes while a finger paints. What the stroke painted before
    // the loss is gone, the rest of it is one step: its undo gives back the
    // canvas as it was before the stroke, its redo the stroke.
    void loseMidStroke(GameScene* scene) {
        const tin::RefPtr<tin::Image> before = canvasImage(scene);
        const tin::Vec2 from = somewhere(scene);
        const tin::Vec2 step(-15.0f + m_random() % 30, -15.0f + m_random() % 30);
        press(0, from);
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            if (i == 3) {
                m_contexts->lose(scene->getScribble()->getCanvas()->getTexture());
                frames(1);
            }
            move(0, from + step * static_cast<float>(i));
            frames(1);
        }
        release(0, from + step * 6.0f);
        frames(1);
        const tin::RefPtr<tin::Image> after = canvasImage(scene);
        if (differing(*before, *after) == 0) return;  // nothing painted after the loss: no step
        tap(worldCentre(scene->getUndoButton()));
        EXPECT_EQ(differing(*before, *canvasImage(scene)), 0) << "undo after the loss is out of step";
        tap(worldCentre(scene->getRedoButton()));
        EXPECT_EQ(differing(*after, *canvasImage(scene)), 0) << "redo after the loss is out of step";
    }

    // The fill pen is pinned at the tray's end.
    static void chooseFillPen(GameScene* scene) { choosePen(scene, 11); }

    std::mt19937 m_random;
    AppLauncher m_app;
    std::string m_saved;  // what the last completed save wrote
    std::unique_ptr<ContextSwitch> m_contexts;
};

const char* name(int step) {
    static const char* const kNames[] = {"stroke",     "dot",          "fill",         "undo",
                                         "redo",       "reset",        "reopen",       "crash",
                                         "background", "kept-context", "lost-context", "lost-mid-stroke"};
    return kNames[step];
}

TEST_P(RandomSessionTest, EveryCompletedSaveIsOnDiskAndShownAtTheNextOpening) {
    m_random.seed(GetParam());
    GameScene* scene = reopen();
    // Something coloured and saved before the child's session starts.
    drag(head(scene), head(scene) + tin::Vec2(-40, 10), 8);
    saving(scene, [&] { scene->save(); });
    ASSERT_FALSE(m_saved.empty());
    std::string steps;
    for (int i = 0; i < kSteps && !HasFatalFailure(); ++i) {
        const Step step = pick();
        steps += std::string(i ? ", " : "") + name(static_cast<int>(step));
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", steps: " + steps);
        play(scene, step);
        ASSERT_EQ(fileBytes(), m_saved) << "the progress file is not what the last completed save wrote";
    }
    // The end: leave, and the next opening shows every completed save.
    saving(scene, [&] {
        tap(widgetCentre(scene, "back"));
        frames(1);
    });
    reopen();
}

// Under ThreadSanitizer a session runs ten times slower; the threads it
// meets (the save's writers, the segmentation) are the same in every seed.
#if defined(__SANITIZE_THREAD__)
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessionTest, ::testing::Values(1u, 2u));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessionTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));
#endif

}  // namespace
