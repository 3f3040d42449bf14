// Peak resident memory of a headless run that opens a picture, paints with
// every pen (going through every gold colour and pattern) and saves, minus
// the peak of a run that only shows an empty scene, in megabytes. Each run
// is a child process of its own (this program started again), measured by
// the kernel's account of its peak.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Model/TNBrushManager.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Widget.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

std::string g_self;

void tapNode(GameScene* scene, const std::string& name, bool colour) {
    tin::Node* node = tin::Node::create();
    node->setName(name);
    if (colour) {
        scene->onColorPen(node, tin::ui::TouchEventType::Ended);
    } else {
        scene->onButton(node, tin::ui::TouchEventType::Ended);
    }
}

void run(int frames) {
    tin::Director::getInstance()->stepFrames(frames);
}

int colouringRun() {
    if (!tinbench::startGame()) return 1;
    // Each frame waits for the workers it started (as a scripted session
    // does), so the decoded pictures and the segmentation's buffers are
    // alive at the same moments in every run and the peak does not depend on
    // how the threads happened to be scheduled; the character's random
    // choices (which animations, so which sheets are loaded) are a fixed
    // sequence, as in a scripted session.
    tin::Director::getInstance()->setWaitForWorkers(true);
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
    GameScene* scene = tinbench::openScene(1, 1);
    tinbench::startColouring(scene);
    tin::Vec2 from(600, 200);
    for (int pen = 1; pen <= 10; ++pen) {
        if (!scene->isPensEnabled()) {
            tapNode(scene, "refresh", false);
            run(30);
        }
        tapNode(scene, std::to_string(pen), false);
        run(30);
        const BrushManager::BrushStroke brush = BrushManager::getInstance()->getBrush(pen);
        const int choices = brush.select ? 12 : (brush.color ? 3 : 1);
        for (int k = 0; k < choices; ++k) {
            if (brush.select || brush.color) {
                tapNode(scene, std::to_string(k), true);
                run(2);
            }
            tinbench::stroke(from, from + tin::Vec2(120, 40), 12);
            from = from + tin::Vec2(3, 4);
        }
    }
    if (!scene->isDirty()) {
        std::printf("the strokes painted nothing\n");
        return 4;
    }
    scene->save();
    // The gold and pattern textures of earlier choices must have left the
    // cache: at most the last choice's is kept.
    int kept = 0;
    for (int n = 1; n <= 12; ++n)
        for (const std::string& path : {BrushManager::goldPenPath(n), BrushManager::patternPath(n)})
            if (tin::TextureCache::getInstance()->getTextureForKey(tin::TextureCache::fullPathFor(path)))
                ++kept;
    std::printf("gold and pattern textures still cached: %d\n", kept);
    tinbench::closeScene();
    return kept <= 1 ? 0 : 3;
}

int emptyRun() {
    if (!tinbench::startGame()) return 1;
    tin::Director::getInstance()->setWaitForWorkers(true);
    tin::Director::getInstance()->runWithScene(tin::Scene::create());
    run(600);
    return 0;
}

// The child's peak resident set in kilobytes, or -1.
long peakOfChild(const char* mode) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(g_self.c_str(), g_self.c_str(), mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

double g_megabytes = -1;

void BM_ColouringSceneMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long scene = peakOfChild("--colouring-run");
        const long empty = peakOfChild("--empty-run");
        if (scene < 0 || empty < 0) {
            state.SkipWithError("a measured run failed");
            return;
        }
        g_megabytes = (scene - empty) / 1024.0;
        state.counters["scene_MB"] = scene / 1024.0;
        state.counters["empty_MB"] = empty / 1024.0;
    }
}

BENCHMARK(BM_ColouringSceneMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--colouring-run") == 0) return colouringRun();
    if (argc == 2 && std::strcmp(argv[1], "--empty-run") == 0) return emptyRun();
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    g_self = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(argv[0]);
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times&) {
        if (g_megabytes >= 0) tinbench::appendRatio("colouring_scene_mb", g_megabytes);
    });
}
