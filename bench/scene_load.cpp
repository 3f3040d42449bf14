// Opening the colouring scene (GameScene::create to the loading layer's
// tap-to-start) against decoding the picture's PNG alone, on line-art
// pictures of the shipped pages' 772 x 690 and of four times that on each
// side, in one run.
//
// The assets the page browser preloads are in the caches, as they are when
// a child opens a page; the picture itself is not (the scene lets it go when
// it closes), so every opening decodes, uploads and segments it. The frames
// of the opening are stepped without drawing the screen: with the software
// renderer a frame of this scene costs the CPU some 30 ms of rasterising,
// which on a phone is the GPU's work, not the loading's. Two more runs show
// the figures with the picture preloaded, and with every frame drawn.
//
// `scene_open_with_frames_vs_decode` is what a child waits for: from the tap
// on a page in the page browser to the end of the first frame that shows the
// picture without the loading layer, every frame drawn to the screen.
#include <sys/stat.h>

#include <cstdio>

#include "Scene/SceneNavigation.h"
#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "support/ColouringScene.h"
#include "support/LineArtPicture.h"
#include "support/PaintingBench.h"
#include "support/Ratio.h"

namespace {

const char* const kPicture = "TintaroPacks/Pack1/L01_picture.png";

// A folder searched before the shipped assets, holding a w x h picture as
// pack 1's first page.
std::string pictureFolder(int w, int h) {
    const std::string root =
        tinbench::benchFile("scene_assets_" + std::to_string(w) + "x" + std::to_string(h));
    const std::string file = root + "/" + kPicture;
    if (tin::FileUtils::getInstance()->isFileExist(file)) return root;
    mkdir(root.c_str(), 0777);
    mkdir((root + "/TintaroPacks").c_str(), 0777);
    mkdir((root + "/TintaroPacks/Pack1").c_str(), 0777);
    const std::vector<unsigned char> px = tinbench::makeLineArtPicture(w, h);
    tin::RefPtr<tin::Image> image(tin::Image::create());
    image->initWithRawData(px.data(), w, h);
    image->saveToFile(file, true);
    return root;
}

void usePicture(benchmark::State& state) {
    tinbench::startGame();
    tinbench::useGameAssets(
        pictureFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

void BM_DecodePicture(benchmark::State& state) {
    usePicture(state);
    const std::string path = tin::FileUtils::getInstance()->fullPathForFilename(kPicture);
    for (auto _ : state) {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        benchmark::DoNotOptimize(image->initWithFile(path));
    }
}

void openAndClose(benchmark::State& state, bool drawn, bool preloaded) {
    tin::GLContext* context = tinbench::startGame();
    usePicture(state);
    tin::Director* director = tin::Director::getInstance();
    // The first opening fills the caches with what the page browser preloads.
    tinbench::openScene(1, 1);
    tinbench::closeScene();
    if (!drawn) director->setGLContext(nullptr);
    for (auto _ : state) {
        if (preloaded) {
            state.PauseTiming();
            tin::TextureCache::getInstance()->addImage(kPicture);
            state.ResumeTiming();
        }
        GameScene* scene = tinbench::openScene(1, 1);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        tinbench::closeScene();
        state.ResumeTiming();
    }
    director->setGLContext(context);
}

void BM_OpenColouringScene(benchmark::State& state) {
    openAndClose(state, false, false);
}

void BM_OpenColouringScenePreloaded(benchmark::State& state) {
    openAndClose(state, false, true);
}

void BM_OpenColouringSceneDrawn(benchmark::State& state) {
    openAndClose(state, true, false);
}

// The first page's card on the page browser's first spread, on the 1136 x 640
// screen (the journey's "picture 1").
const tin::Vec2 kFirstCard(393, 451);

GameScene* runningColouringScene() {
    return dynamic_cast<GameScene*>(tin::Director::getInstance()->getRunningScene());
}

void BM_OpenFromPageBrowser(benchmark::State& state) {
    usePicture(state);
    tin::Director* director = tin::Director::getInstance();
    tinbench::openScene(1, 1);  // the caches hold what the page browser preloads
    tinbench::closeScene();
    for (auto _ : state) {
        state.PauseTiming();
        openPageBrowser(1, 6);
        director->stepFrames(120);  // the book has opened and its pages settled
        state.ResumeTiming();
        tinbench::touches()->touchesBegan({{0, kFirstCard}});
        director->stepFrames(1);
        tinbench::touches()->touchesEnded({{0, kFirstCard}});
        const bool shown = tinbench::stepUntil([] {
            GameScene* scene = runningColouringScene();
            return scene && scene->getLoadCount() == 2;
        });
        state.PauseTiming();
        if (!shown) state.SkipWithError("the tap on the first page opened no picture");
        tinbench::closeScene();
        state.ResumeTiming();
        if (!shown) break;
    }
}

BENCHMARK(BM_DecodePicture)->Args({772, 690})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenColouringScene)
    ->Args({772, 690})
    ->Args({3088, 2760})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenColouringScenePreloaded)->Args({772, 690})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenColouringSceneDrawn)->Args({772, 690})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenFromPageBrowser)->Args({772, 690})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double decode = tinbench::timeOf(t, "BM_DecodePicture/772/690/real_time");
        const double open = tinbench::timeOf(t, "BM_OpenColouringScene/772/690/real_time");
        const double openLarge = tinbench::timeOf(t, "BM_OpenColouringScene/3088/2760/real_time");
        const double preloaded = tinbench::timeOf(t, "BM_OpenColouringScenePreloaded/772/690/real_time");
        const double drawn = tinbench::timeOf(t, "BM_OpenColouringSceneDrawn/772/690/real_time");
        const double fromBrowser = tinbench::timeOf(t, "BM_OpenFromPageBrowser/772/690/real_time");
        if (decode > 0 && fromBrowser > 0)
            tinbench::appendRatio("scene_open_with_frames_vs_decode", fromBrowser / decode);
        if (decode > 0 && open > 0) tinbench::appendRatio("scene_load_vs_decode", open / decode);
        if (open > 0 && openLarge > 0) tinbench::appendRatio("scene_load_3088_vs_772", openLarge / open);
        if (decode > 0 && preloaded > 0)
            std::printf("with the picture preloaded: %.2f x the decoding\n", preloaded / decode);
        if (decode > 0 && drawn > 0)
            std::printf("with every frame drawn by the software renderer: %.2f x the decoding\n",
                        drawn / decode);
    });
}
