// Cleaning a phone photo of line art (12 megapixels, JPEG) into a page,
// against decoding the same file at its full size: the cleaning decodes it
// reduced, so its whole work may cost less than the plain decode.
#include <cstdio>

#include "Import/PageCleaning.h"
#include "engine/platform/Image.h"
#include "import/PhotoMaker.h"
#include "support/Ratio.h"

namespace {

// Builds the photo on the first call and keeps it, so both benchmarks read the same bytes. They
// call it before their timed loops, which leaves the making out of the figures. The result is
// empty if the source picture does not load.
const std::vector<unsigned char>& photo() {
    static const std::vector<unsigned char> file = [] {
        tin::Image picture;
        if (!picture.initWithFile(std::string(TIN_SOURCE_DIR) +
                                  "/Resources/TintaroPacks/Pack2/L04_picture.png"))
            return std::vector<unsigned char>();
        tin::test::PhotoRecipe recipe;
        recipe.name = "phone photo";
        // A 772 x 690 page times 4.8 gives about 12.3 million pixels.
        recipe.scale = 4.8;  // 3706 x 3312
        recipe.degrees = 2;
        recipe.paper = 215;
        recipe.darkestLight = 0.6;
        recipe.blur = 2.5;
        recipe.noise = 6;
        recipe.jpegQuality = 85;
        const std::vector<unsigned char> rgba(picture.getData(), picture.getData() + picture.getDataLen());
        return tin::test::makePhoto(rgba, picture.getWidth(), picture.getHeight(), recipe).file;
    }();
    return file;
}

void BM_DecodeJpeg12MP(benchmark::State& state) {
    const std::vector<unsigned char>& file = photo();
    for (auto _ : state) {
        // A new Image for each pass, so every pass decodes from the file's bytes again.
        tin::Image image;
        benchmark::DoNotOptimize(image.initWithData(file.data(), file.size()));
    }
}

void BM_CleanPage12MP(benchmark::State& state) {
    const std::vector<unsigned char>& file = photo();
    // Keeps the last pass's count, reported as a counter beside the time.
    int regions = 0;
    for (auto _ : state) regions = cleanPage(file.data(), file.size()).regionCount;
    state.counters["regions"] = regions;
}

BENCHMARK(BM_DecodeJpeg12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanPage12MP)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double decode = tinbench::timeOf(t, "BM_DecodeJpeg12MP");
        const double clean = tinbench::timeOf(t, "BM_CleanPage12MP");
        // Times are divided by 1e6 to print milliseconds: 250,000,000 becomes 250 ms.
        if (clean > 0) std::printf("page cleaning of a 12 MP JPEG: %.0f ms\n", clean / 1e6);
        // Below 1 the cleaning beats the plain decode: 150 ms against 300 ms gives 0.5.
        if (decode > 0 && clean > 0)
            tinbench::appendRatio("page_cleaning_vs_full_decode_12mp", clean / decode);
    });
}
