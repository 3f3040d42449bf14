// Peak resident memory of a headless run that opens "My pictures" with 200
// saved pictures (772 x 562 JPEGs, as the save writes them) and scrolls it
// from top to bottom, minus the peak of the same run with none saved, in
// megabytes. Each run is a child process of its own (this program started
// again), measured by the kernel's account of its peak from the moment the
// game has started: the start's own peak (the context, the first assets) is
// higher than a gallery of cards and would hide it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Model/GalleryFolder.h"
#include "Scene/GalleryScene.h"
#include "engine/app/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/ListView.h"
#include "support/ColouringScene.h"
#include "support/Ratio.h"

namespace {

constexpr int kPictures = 200;
std::string g_self;

// Pictures that compress as a coloured page does (flat areas, edges,
// a different one each), saved under the game's names.
bool makePictures(const std::string& folder, int count) {
    const int w = 772, h = 562;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int n = 0; n < count; ++n) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const int band = ((x + n * 13) / 60 + (y + n * 7) / 45) % 5;
                p[0] = static_cast<unsigned char>(40 + band * 50);
                p[1] = static_cast<unsigned char>(230 - band * 40 + n % 20);
                p[2] = static_cast<unsigned char>((x * y / 97 + n) % 256);
                p[3] = 255;
            }
        }
        tin::RefPtr<tin::Image> image(tin::Image::create());
        if (!image->initWithRawData(rgba.data(), w, h)) return false;
        if (!image->saveToFile(folder + std::to_string(1700000000000LL + n * 1000LL) + ".jpg", false))
            return false;
    }
    return true;
}

// The kernel forgets this process's peak: from now on it counts anew.
bool resetPeak() {
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) return false;
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

// This process's peak resident set in kilobytes (VmHWM), or -1.
long ownPeak() {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof(line), file))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(file);
    return kilobytes;
}

int galleryRun(const char* report) {
    if (!tinbench::startGame()) return 1;
    tin::Director::getInstance()->stepFrames(2);
    if (!resetPeak()) return 4;
    tin::Director* director = tin::Director::getInstance();
    // Each frame waits for the loads it started, so the peak does not
    // depend on how the loader's threads happened to be scheduled.
    director->setWaitForWorkers(true);
    GalleryScene* scene = GalleryScene::create();
    if (!scene) return 2;
    director->runWithScene(scene);
    director->stepFrames(10);
    tin::ui::ListView* list = scene->getList();
    for (int percent = 0; percent <= 100; percent += 2) {
        list->jumpToPercentVertical(static_cast<float>(percent));
        director->stepFrames(3);
    }
    const bool done =
        tinbench::stepUntil([] { return tin::TextureCache::getInstance()->getPendingAsyncCount() == 0; });
    director->stepFrames(10);
    std::printf("%zu pictures shown, %zu textures cached\n", scene->getPictures().size(),
                tin::TextureCache::getInstance()->getTextureCount());
    std::FILE* out = std::fopen(report, "w");
    if (!out) return 5;
    std::fprintf(out, "%ld\n", ownPeak());
    std::fclose(out);
    return done ? 0 : 3;
}

// The child's peak resident set after its start in kilobytes, or -1.
long peakOfChild(const std::string& sdcard) {
    const std::string report = sdcard + "/peak";
    const pid_t pid = fork();
    if (pid == 0) {
        ::setenv("TINTARO_SDCARD", sdcard.c_str(), 1);
        execl(g_self.c_str(), g_self.c_str(), "--gallery-run", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    long kilobytes = -1;
    if (std::FILE* in = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(in, "%ld", &kilobytes) != 1) kilobytes = -1;
        std::fclose(in);
    }
    return kilobytes;
}

// A folder of `count` saved pictures, as the game finds them below its
// storage path; "" on failure.
std::string sdcardWith(int count) {
    std::string dir = "/tmp/tintaro-gallery-bench-XXXXXX";
    if (!mkdtemp(&dir[0])) return "";
    const std::string folder = dir + GalleryFolder::kSubfolder;
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0) return "";
    return makePictures(folder, count) ? dir : "";
}

double g_megabytes = -1;

void BM_GalleryMemory(benchmark::State& state) {
    const std::string full = sdcardWith(kPictures), empty = sdcardWith(0);
    for (auto _ : state) {
        const long many = full.empty() ? -1 : peakOfChild(full);
        const long none = empty.empty() ? -1 : peakOfChild(empty);
        if (many < 0 || none < 0) {
            state.SkipWithError("a measured run failed");
            break;
        }
        g_megabytes = (many - none) / 1024.0;
        state.counters["pictures_MB"] = many / 1024.0;
        state.counters["none_MB"] = none / 1024.0;
    }
    for (const std::string& dir : {full, empty})
        if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
}

BENCHMARK(BM_GalleryMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--gallery-run") == 0) return galleryRun(argv[2]);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    g_self = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(argv[0]);
    return tinbench::runWithRatios(argc, argv, [](const tinbench::Times&) {
        if (g_megabytes >= 0) tinbench::appendRatio("gallery_200_mb", g_megabytes);
    });
}
