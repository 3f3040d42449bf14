// The colouring scene's undo history and fill pen on the shipped cat:
//   undo_history_mb  megabytes the history holds after 100 strokes
//   fill_vs_stamp    one fill of the picture's largest region against one
//                    stamp of the pen in hand (both through the region mask,
//                    each waited for: GL draws are queued, and only a
//                    read-back of a pixel shows that one has been done). The
//                    fill is a tap of the fill pen as the child makes it, so
//                    its undo step is in it; the colour changes at every tap,
//                    so every fill changes the whole region.
#include <algorithm>
#include <map>
#include <string>

#include "Model/TNBrushManager.h"
#include "Model/v2.0/Pattern.h"
#include "Model/v2.0/RegionLookup.h"
#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "Scene/LoadingLayer.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/ui/ImageView.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

double g_historyMb = -1;

// Waits until the canvas has been drawn.
void finish(ScribbleLineFrameNode* canvas) {
    benchmark::DoNotOptimize(
        tin::readFramebuffer(canvas->getCanvas()->getRenderTexture()->getFramebuffer(), 0, 0, 1, 1, false));
}
GameScene* g_scene = nullptr;

GameScene* scene() {
    if (!g_scene && tinbench::startGame()) {
        g_scene = tinbench::openScene(1, 1);
        g_scene->retain();
        tinbench::startColouring(g_scene);
    }
    return g_scene;
}

// The world point of a pixel of the picture's largest region, in the middle
// rows (the picture is taller than a 16:9 canvas).
tin::Vec2 largestRegionPoint(ScribbleLineFrameNode* canvas) {
    const Pattern* pattern = canvas->getPattern();
    const LineArtPixels& pixels = pattern->getPixels();
    const int width = pixels.getWidth();
    std::map<uint32_t, std::pair<int, int>> regions;  // colour: count, a pixel in the middle rows
    const uint32_t* p = reinterpret_cast<const uint32_t*>(pixels.getBytes());
    for (int i = 0; i < pixels.getPixelCount(); ++i) {
        auto& r = regions[p[i]];
        const int row = i / width;
        if (r.first++ == 0 || (row > 200 && row < 500)) r.second = i;
    }
    std::pair<int, int> best{0, 0};
    for (const auto& entry : regions) {
        const tin::Color4B c =
            pattern->getPixelColor(entry.second.second % width, entry.second.second / width);
        if (isRegionColour(*pattern, c) && entry.second.first > best.first) best = entry.second;
    }
    const int x = best.second % width;
    const int y = best.second / width;
    return pattern->convertToWorldSpace(tin::Vec2(x + 0.5f, pixels.getHeight() - y - 0.5f));
}

void BM_UndoHistoryAfter100Strokes(benchmark::State& state) {
    GameScene* s = scene();
    if (!s) {
        state.SkipWithError("no headless context");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const tin::Vec2 from(420 + (i * 37) % 600, 130 + (i * 53) % 430);
            tinbench::stroke(from, from + tin::Vec2(60 - (i % 5) * 30, 40), 4);
        }
    }
    g_historyMb = s->getHistory().byteSize() / (1024.0 * 1024.0);
    state.counters["steps"] = static_cast<double>(s->getHistory().undoSteps());
}

int catalogIndex(const std::string& pen) {
    BrushManager* brushes = BrushManager::getInstance();
    for (int i = 0; i < brushes->getBrushCount(); ++i)
        if (brushes->getBrush(i).name == pen) return i;
    return -1;
}

void BM_FillLargestRegion(benchmark::State& state) {
    GameScene* s = scene();
    BrushManager* brushes = BrushManager::getInstance();
    const int bucket = catalogIndex("fillbucket");
    if (!s || bucket < 0 || brushes->getColors().size() < 2) {
        state.SkipWithError(s ? "no fill pen with two colours" : "no headless context");
        return;
    }
    const tin::Vec2 at = largestRegionPoint(s->getScribble());
    const int pen = brushes->getCurrentBrush();
    const int colour = brushes->getColorIndex();
    brushes->useBrush(bucket);
    const size_t stepsBefore = s->getHistory().undoSteps() + s->getHistory().redoSteps();
    int taps = 0;
    for (auto _ : state) {
        brushes->setColor(taps++ % 2);
        tinbench::touches()->touchesBegan({{0, at}});
        tinbench::touches()->touchesEnded({{0, at}});
        finish(s->getScribble());
    }
    // Each tap is a step (the oldest ones fall out of the budget).
    if (s->getHistory().undoSteps() < std::min<size_t>(20, static_cast<size_t>(taps)) &&
        s->getHistory().undoSteps() <= stepsBefore)
        state.SkipWithError("the taps made no steps");
    brushes->useBrush(pen);
    brushes->setColor(colour);
}

void BM_OneStamp(benchmark::State& state) {
    GameScene* s = scene();
    if (!s) {
        state.SkipWithError("no headless context");
        return;
    }
    const tin::Vec2 at = largestRegionPoint(s->getScribble());
    for (auto _ : state) {
        s->getScribble()->paint(at);
        finish(s->getScribble());
    }
    s->getScribble()->takeDirtyArea();
}

BENCHMARK(BM_UndoHistoryAfter100Strokes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillLargestRegion)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OneStamp)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        if (g_historyMb >= 0) tinbench::appendRatio("undo_history_mb", g_historyMb);
        const double fill = tinbench::timeOf(t, "BM_FillLargestRegion/real_time");
        const double stamp = tinbench::timeOf(t, "BM_OneStamp/real_time");
        if (fill > 0 && stamp > 0) tinbench::appendRatio("fill_vs_stamp", fill / stamp);
    });
}
