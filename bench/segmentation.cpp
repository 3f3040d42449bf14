// Segmenting a line-art picture against two floors: one memcpy of the same
// pixel buffer, and decoding the picture's PNG.
//
// The memcpy copies a buffer that is not in cache, as the segmentation's
// picture is not when a page opens: each iteration copies the next slice of
// a pool of 256 MB (eight times the 32 MB last-level cache of the machine
// the figures were taken on) into the next slice of a second one, so by the
// time a slice comes round again it has long been evicted.
#include "Model/v2.0/Segmentation.h"

#include <cstring>

#include "engine/platform/Image.h"
#include "support/LineArtPicture.h"
#include "support/Ratio.h"

namespace {

struct Picture {
    int w, h;
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> png;
    LineArtPixels pixels;
    Picture(int w_, int h_) : w(w_), h(h_), bytes(tinbench::makeLineArtPicture(w_, h_)) {
        pixels.assign(bytes.data(), w * h, w, h);
        pixels.setBoundaryTolerance(10);
        tin::RefPtr<tin::Image> image(tin::Image::create());
        image->initWithRawData(bytes.data(), w, h);
        image->encode(tin::Image::Format::PNG, tin::Image::SaveOptions(), &png);
    }
};

Picture& picture(int w) {
    static Picture small(1024, 768);
    static Picture large(2048, 1536);
    return w == 1024 ? small : large;
}

// Slices of `size` bytes (rounded up to a page) of a pool of 256 MB.
class ColdPool {
public:
    explicit ColdPool(size_t size) : m_stride((size + 4095) / 4096 * 4096), m_pool(kPoolBytes, 1) {
        m_slices = std::max<size_t>(1, kPoolBytes / m_stride);
    }
    unsigned char* next() {
        m_at = (m_at + 1) % m_slices;
        return m_pool.data() + m_at * m_stride;
    }

private:
    static constexpr size_t kPoolBytes = size_t(256) << 20;
    size_t m_stride;
    size_t m_slices = 1;
    size_t m_at = 0;
    std::vector<unsigned char> m_pool;
};

void BM_Memcpy(benchmark::State& state) {
    Picture& p = picture(static_cast<int>(state.range(0)));
    const size_t size = p.bytes.size();
    ColdPool from(size), to(size);
    for (auto _ : state) {
        std::memcpy(to.next(), from.next(), size);
        benchmark::ClobberMemory();
    }
}

void BM_DecodePng(benchmark::State& state) {
    Picture& p = picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tin::RefPtr<tin::Image> image(tin::Image::create());
        benchmark::DoNotOptimize(image->initWithData(p.png.data(), p.png.size()));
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
BENCHMARK(BM_DecodePng)->Args({1024, 768})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Segmentation)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double mem = tinbench::timeOf(t, "BM_Memcpy/1024/768");
        const double decode = tinbench::timeOf(t, "BM_DecodePng/1024/768");
        const double seg = tinbench::timeOf(t, "BM_Segmentation/1024/768");
        const double segLarge = tinbench::timeOf(t, "BM_Segmentation/2048/1536");
        if (mem > 0 && seg > 0) tinbench::appendRatio("segmentation_vs_memcpy", seg / mem);
        if (decode > 0 && seg > 0) tinbench::appendRatio("segmentation_vs_decode", seg / decode);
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
