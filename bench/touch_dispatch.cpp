// One touch (down and up over the picture) through the engine's event
// dispatch in the open colouring scene, against a plain recursive walk over
// the same scene tree: the dispatch keeps its listeners' order between
// touches, so a touch costs a pass over the listeners (each widget's hit
// test), not a numbering of the tree. The scene takes no part in the touch
// (its guard is up), so nothing is painted and only the dispatch is timed.
#include "Scene/LoadingLayer.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/TouchInput.h"
#include "engine/ui/ImageView.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

GameScene* openedScene() {
    static GameScene* scene = [] {
        tinbench::startGame();
        GameScene* s = tinbench::openScene(1, 1);
        s->retain();
        tinbench::startColouring(s, 0);
        tin::Director::getInstance()->stepFrames(40);
        s->getGesture().guardFrom(1e12);
        return s;
    }();
    return scene;
}

size_t walk(const tin::Node* node) {
    size_t n = 1;
    for (const tin::Node* child : node->getChildren()) n += walk(child);
    return n;
}

void BM_TouchThroughDispatch(benchmark::State& state) {
    openedScene();
    const tin::Vec2 at(700, 320);  // over the picture, clear of the controls
    tin::TouchInput* input = tinbench::touches();
    for (auto _ : state) {
        input->touchesBegan({{0, at}});
        input->touchesEnded({{0, at}});
    }
}

void BM_TreeWalk(benchmark::State& state) {
    GameScene* scene = openedScene();
    for (auto _ : state) benchmark::DoNotOptimize(walk(scene));
    state.counters["nodes"] = static_cast<double>(walk(scene));
}

}  // namespace

BENCHMARK(BM_TouchThroughDispatch)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TreeWalk)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double dispatch = tinbench::timeOf(t, "BM_TouchThroughDispatch/real_time");
        const double tree = tinbench::timeOf(t, "BM_TreeWalk/real_time");
        if (dispatch > 0 && tree > 0) tinbench::appendRatio("touch_dispatch_vs_tree_walk", dispatch / tree);
    });
}
