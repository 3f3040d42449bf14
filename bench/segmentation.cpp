// Segmenting a line-art picture against one memcpy of the same pixel buffer.
#include "Model/v2.0/Segmentation.h"

#include <cstring>

#include "support/LineArtPicture.h"
#include "support/Ratio.h"

namespace {

struct Picture {
    int w, h;
    std::vector<unsigned char> bytes;
    LineArtPixels pixels;
    Picture(int w_, int h_) : w(w_), h(h_), bytes(tinbench::makeLineArtPicture(w_, h_)) {
        pixels.assign(bytes.data(), w * h, w, h);
        pixels.setBoundaryTolerance(10);
    }
};

Picture& picture(int w) {
    static Picture small(1024, 768);
    static Picture large(2048, 1536);
    return w == 1024 ? small : large;
}

void BM_Memcpy(benchmark::State& state) {
    Picture& p = picture(static_cast<int>(state.range(0)));
    std::vector<unsigned char> copy(p.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), p.bytes.data(), p.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void BM_Segmentation(benchmark::State& state) {
    Picture& p = picture(static_cast<int>(state.range(0)));
    const std::vector<tin::Color4B> palette = makeRegionPalette(5);
    std::atomic<float> progress{0};
    LineArtPixels work = p.pixels;
    int regions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work.assign(p.bytes.data(), p.w * p.h, p.w, p.h);
        state.ResumeTiming();
        regions = segmentRegions(work, palette, progress).regions;
        benchmark::ClobberMemory();
    }
    state.counters["regions"] = regions;
}

BENCHMARK(BM_Memcpy)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Segmentation)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double mem = tinbench::timeOf(t, "BM_Memcpy/1024/768");
        const double seg = tinbench::timeOf(t, "BM_Segmentation/1024/768");
        const double segLarge = tinbench::timeOf(t, "BM_Segmentation/2048/1536");
        if (mem > 0 && seg > 0) tinbench::appendRatio("segmentation_vs_memcpy", seg / mem);
        if (seg > 0)
            std::printf("segmentation 1024x768: %.2f ms per megapixel\n", seg / 1e6 / (1024 * 768 / 1e6));
        if (segLarge > 0)
            std::printf("segmentation 2048x1536: %.2f ms per megapixel\n",
                        segLarge / 1e6 / (2048 * 1536 / 1e6));
        if (seg > 0 && segLarge > 0)
            tinbench::appendRatio("segmentation_2048x1536_vs_1024x768", segLarge / seg);
        const double memLarge = tinbench::timeOf(t, "BM_Memcpy/2048/1536");
        if (memLarge > 0 && segLarge > 0)
            tinbench::appendRatio("segmentation_vs_memcpy_2048x1536", segLarge / memLarge);
    });
}
