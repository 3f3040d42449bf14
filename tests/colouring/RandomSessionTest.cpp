// A seeded random child on a coloured picture: strokes, dots, fills, undo
// and redo, the reset question, leaving and reopening, a crash, trips to the
// background, and GL contexts lost with or without the canvas read back
// first. After every step, what the last completed save wrote is what is on
// disk, byte for byte; a save that completed holds what the child saw (or,
// where the canvas lost the earlier picture, that picture); and every
// opening shows what is on disk.
#include <fstream>
#include <random>
#include <sstream>

#include "AppLauncher.h"
#include "ColouringFixture.h"
#include "engine/platform/GLContext.h"
#include "engine/renderer/GLResource.h"
#include "engine/renderer/Renderer.h"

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

bool isBlank(const unsigned char* p) {
    return p[3] == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255);
}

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
        LostContext
    };

    void TearDown() override {
        if (m_onOther) switchContext(context, false);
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
    // Pixels the file does not show as the canvas shows them; with `under`,
    // where the canvas is blank the file must show `under` instead.
    static int differing(const tin::Image& canvas, const tin::Image& file, const tin::Image* under) {
        if (canvas.getWidth() != file.getWidth() || canvas.getHeight() != file.getHeight()) return -1;
        int n = 0;
        for (size_t i = 0; i < file.getDataLen(); i += 4) {
            const unsigned char* c = canvas.getData() + i;
            const unsigned char* want = under && isBlank(c) ? under->getData() + i : c;
            if (!Shown(file.getData() + i).near(Shown(want))) ++n;
        }
        return n;
    }

    GameScene* reopen() {
        GameScene* scene = open();
        m_lossPending = false;
        m_under = tin::RefPtr<tin::Image>();
        if (auto file = onDisk()) {
            EXPECT_EQ(differing(*canvasImage(scene), *file, nullptr), 0)
                << "the opening does not show the file";
        } else {
            EXPECT_EQ(Canvas(scene->getScribble()).paintedCount(), 0) << "nothing saved, yet painted";
        }
        if (m_random() % 2) choosePen(scene, 1 + static_cast<int>(m_random() % 10));
        return scene;
    }

    // A save that completed holds what the child saw, except that where the
    // canvas lost its painting with a context, the blank canvas shows what
    // was saved before the loss; it becomes what the disk must hold.
    template <typename Fn>
    void saving(GameScene* scene, Fn&& leave) {
        const tin::RefPtr<tin::Image> shown = canvasImage(scene);
        const tin::RefPtr<tin::Image> before = onDisk();
        tin::test::LogCapture log;
        leave();
        if (!log.contains("saved " + historyPicture())) return;
        if (m_lossPending) m_under = before;
        m_lossPending = false;
        const tin::RefPtr<tin::Image> file = onDisk();
        ASSERT_TRUE(file) << "a completed save left no readable progress picture";
        EXPECT_EQ(differing(*shown, *file, m_under.get()), 0) << "the saved picture lost what it must hold";
        m_saved = fileBytes();
    }

    // A host's context loss: the old context is current until it goes; with
    // `readBack` false the painting was not read back first (the host threw
    // it away, or the read-back failed).
    void switchContext(tin::GLContext* next, bool readBack) {
        tin::GLResource::saveAllBeforeContextLoss();
        if (!readBack) tin::GLResource::dropAllSavedContents();
        tin::Director::getInstance()->setGLContext(next);
        tin::GLResource::restoreAllInNewContext();
        tin::Renderer::getInstance()->initGL(*next);
        m_onOther = next != context;
    }
    // The context the device makes after a loss; it lives as long as the
    // process (tearing one down ends the display).
    tin::GLContext* nextContext() {
        static tin::GLContext* other = [this] {
            tin::GLContext* made =
                tin::GLContext::createHeadless(tin::test::kTestScreenWidth, tin::test::kTestScreenHeight)
                    .release();
            context->makeCurrent();  // making it made it current
            return made;
        }();
        return m_onOther ? context : other;
    }

    tin::Vec2 somewhere(GameScene* scene) {
        return picturePoint(scene, 60 + m_random() % 650, 60 + m_random() % 570);
    }
    Step pick() {
        static const Step kWeighted[] = {Step::Stroke,      Step::Stroke,     Step::Stroke, Step::Dot,
                                         Step::Fill,        Step::Undo,       Step::Undo,   Step::Redo,
                                         Step::Reset,       Step::Reopen,     Step::Crash,  Step::Background,
                                         Step::KeptContext, Step::LostContext};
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
            case Step::LostContext:
                switchContext(nextContext(), step == Step::KeptContext);
                if (step == Step::LostContext) m_lossPending = true;
                frames(1);
                break;
        }
    }

    // The fill pen lies at the end of the tray: the tray is scrolled to it.
    static void chooseFillPen(GameScene* scene) {
        if (!scene->isPensEnabled()) {
            tap(widgetCentre(scene, "refresh"));
            wait(0.4f);
        }
        const tin::Vec2 tray = worldCentre(scene->getPensList());
        drag(tray + tin::Vec2(250, 0), tray - tin::Vec2(250, 0), 10);
        wait(1.0f);
        tap(worldCentre(scene->getPensList()->getItem(11)));
        wait(0.4f);
    }

    std::mt19937 m_random;
    AppLauncher m_app;
    std::string m_saved;              // what the last completed save wrote
    bool m_lossPending = false;       // the canvas lost its painting since the last save
    tin::RefPtr<tin::Image> m_under;  // what was saved before the canvas lost its painting
    bool m_onOther = false;
};

const char* name(int step) {
    static const char* const kNames[] = {"stroke",     "dot",          "fill",        "undo",
                                         "redo",       "reset",        "reopen",      "crash",
                                         "background", "kept-context", "lost-context"};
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

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessionTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
