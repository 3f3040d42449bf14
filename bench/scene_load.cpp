// Opening the colouring scene (GameScene::create to the loading layer's
// tap-to-start) against segmenting the same picture on a canvas alone, on a
// 1024 x 768 line-art picture, in one run.
//
// As when a child opens a page from the page browser, the assets the browser
// preloads are in the caches, the page's picture among them (the browser
// preloads the line art of the pages it shows). The frames of the opening are
// stepped without drawing the screen: with the software renderer a frame of
// this scene costs the CPU some 30 ms of rasterising, which on a phone is the
// GPU's work, not the loading's. Two more runs show the figures with the
// picture not preloaded, and with every frame drawn.
#include <sys/stat.h>

#include <cstdio>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/app/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "support/ColouringScene.h"
#include "support/LineArtPicture.h"
#include "support/PaintingBench.h"
#include "support/Ratio.h"

namespace {

// A folder searched before the shipped assets, holding the picture as pack
// 1's first page.
const std::string& pictureFolder() {
    static const std::string folder = [] {
        const std::string root = tinbench::benchFile("scene_assets");
        mkdir(root.c_str(), 0777);
        mkdir((root + "/TintaroPacks").c_str(), 0777);
        mkdir((root + "/TintaroPacks/Pack1").c_str(), 0777);
        const std::vector<unsigned char> px = tinbench::makeLineArtPicture(1024, 768);
        tin::Image* image = new tin::Image();
        image->initWithRawData(px.data(), 1024, 768);
        image->saveToFile(root + "/TintaroPacks/Pack1/L01_picture.png", true);
        image->release();
        return root;
    }();
    return folder;
}

const char* const kPicture = "TintaroPacks/Pack1/L01_picture.png";

void prepare() {
    tinbench::startGame();
    tinbench::useGameAssets(pictureFolder());
}

void BM_SegmentPicture(benchmark::State& state) {
    prepare();
    const tin::Size size(1024, 640);
    for (auto _ : state) {
        tinbench::EndWatch watch;
        ScribbleLineFrameNode* canvas = ScribbleLineFrameNode::create(size);
        canvas->retain();
        canvas->setDelegate(&watch);
        canvas->setPattern(kPicture, true, 10);
        tinbench::waitForEnd(watch);
        state.PauseTiming();
        canvas->release();
        tin::TextureCache::getInstance()->removeTextureForKey(
            tin::FileUtils::getInstance()->fullPathForFilename(kPicture));
        tin::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}

void openAndClose(benchmark::State& state, bool drawn, bool preloaded) {
    tin::GLContext* context = tinbench::startGame();
    tinbench::useGameAssets(pictureFolder());
    tin::Director* director = tin::Director::getInstance();
    // The assets the page browser preloads are in the caches, as they are
    // when a child opens a picture; the picture itself is not.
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
    openAndClose(state, false, true);
}

void BM_OpenColouringSceneColdPicture(benchmark::State& state) {
    openAndClose(state, false, false);
}

void BM_OpenColouringSceneDrawn(benchmark::State& state) {
    openAndClose(state, true, true);
}

BENCHMARK(BM_SegmentPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenColouringScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenColouringSceneColdPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenColouringSceneDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double segment = tinbench::timeOf(t, "BM_SegmentPicture/real_time");
        const double open = tinbench::timeOf(t, "BM_OpenColouringScene/real_time");
        const double drawn = tinbench::timeOf(t, "BM_OpenColouringSceneDrawn/real_time");
        if (segment > 0 && open > 0) tinbench::appendRatio("scene_load_vs_segmentation", open / segment);
        const double cold = tinbench::timeOf(t, "BM_OpenColouringSceneColdPicture/real_time");
        if (segment > 0 && cold > 0)
            std::printf("with the picture not preloaded: %.2f x the segmentation\n", cold / segment);
        if (segment > 0 && drawn > 0)
            std::printf("with every frame drawn by the software renderer: %.2f x the segmentation\n",
                        drawn / segment);
    });
}
