// GameScene::save() (the snapshot, the thumbnail and the progress picture
// written as PNG files) against reading the canvas back into memory.
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/platform/Image.h"
#include "engine/scene/RenderTextureNode.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

GameScene* colouredScene() {
    static GameScene* scene = [] {
        tinbench::startGame();
        GameScene* s = tinbench::openScene(1, 1);
        s->retain();
        // Strokes over the cat's belly, body and head.
        for (int i = 0; i < 6; ++i)
            tinbench::stroke(tin::Vec2(640 + i * 12, 230), tin::Vec2(700 + i * 12, 300), 10);
        return s;
    }();
    return scene;
}

void BM_CanvasReadback(benchmark::State& state) {
    GameScene* scene = colouredScene();
    for (auto _ : state) {
        tin::Image* image = scene->getScribble()->getCanvas()->newImage();
        benchmark::DoNotOptimize(image->getData());
        image->release();
    }
}

void BM_Save(benchmark::State& state) {
    GameScene* scene = colouredScene();
    if (!scene->isDirty()) state.SkipWithError("nothing painted");
    for (auto _ : state) scene->save();
}

BENCHMARK(BM_CanvasReadback)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double readback = tinbench::timeOf(t, "BM_CanvasReadback/real_time");
        const double save = tinbench::timeOf(t, "BM_Save/real_time");
        if (readback > 0 && save > 0) tinbench::appendRatio("save_vs_readback", save / readback);
    });
}
