// GameScene::save() against reading the canvas back into memory, into a
// buffer kept from one read to the next (the pixels as GL holds them, as the
// save reads them): a fresh Image per read would time the system's page
// faults of a new megabyte buffer, not the read. Both start with cold caches
// (evictCaches). A save returns once both files are
// written, flushed (fsync) and renamed into place, so its real time is what
// the child waits for, helper threads included; its CPU time, summed over
// every thread of the process, is what the device spends. The GL driver
// rasterizes on the calling thread (LP_NUM_THREADS=0), so its work is in
// both.
//
// The ratio's files go to a folder in memory (/dev/shm) where there is one:
// how long the disk takes to flush is the disk's, from 1 to 20 ms on this
// machine depending on what else writes to it, and would drown the save's
// own work. Two lines report the disk beside it: `save_to_disk_ms`, the same
// save into a writable folder on the disk (its fsync waits for the disk), and
// `disk_write_vs_readback`, one atomic, flushed write of the progress file.
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/app/Director.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/RenderTextureNode.h"
#include "support/ColouringScene.h"
#include "support/PaintingBench.h"
#include "support/Ratio.h"

namespace {

double s_saveCpuNs = 0;  // process CPU time per save, last run

double processCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

std::string memoryFolder() {
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

// A save follows frames of other work, so the canvas and the buffers are
// not in the caches when it starts: both sides start each iteration with
// the caches filled by 64 MiB of something else (not timed).
void evictCaches(benchmark::State& state) {
    static std::vector<unsigned char> other(size_t(64) << 20);
    state.PauseTiming();
    for (size_t i = 0; i < other.size(); i += 64) other[i] += 1;
    state.ResumeTiming();
}

GameScene* colouredScene() {
    static GameScene* scene = [] {
        tinbench::startGame(memoryFolder());
        GameScene* s = tinbench::openScene(1, 1);
        s->retain();
        tinbench::startColouring(s);
        // Strokes over the cat's belly, body and head.
        for (int i = 0; i < 6; ++i)
            tinbench::stroke(tin::Vec2(640 + i * 12, 230), tin::Vec2(700 + i * 12, 300), 10);
        return s;
    }();
    return scene;
}

void BM_CanvasReadback(benchmark::State& state) {
    GameScene* scene = colouredScene();
    tin::RenderTexture* target = scene->getScribble()->getCanvas()->getRenderTexture();
    tin::PixelRows rows;
    if (!target->readRows(&rows)) state.SkipWithError("no read-back");
    for (auto _ : state) {
        evictCaches(state);
        target->readRows(&rows);
        benchmark::DoNotOptimize(rows.rgba.data());
    }
}

void BM_Save(benchmark::State& state) {
    GameScene* scene = colouredScene();
    if (!scene->isDirty()) state.SkipWithError("nothing painted");
    const double start = processCpuNs();
    double evicting = 0;
    for (auto _ : state) {
        const double before = processCpuNs();
        evictCaches(state);
        evicting += processCpuNs() - before;
        scene->save();
    }
    if (state.iterations() > 0)
        s_saveCpuNs = (processCpuNs() - start - evicting) / static_cast<double>(state.iterations());
}

// The writable folder moves to the disk for this one: the build's folder,
// on the same disk as the default writable folder on this machine.
void BM_SaveToDisk(benchmark::State& state) {
    GameScene* scene = colouredScene();
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const std::string memory = files->getWritablePath();
    std::string dir = tinbench::benchFile("save-to-disk-XXXXXX");
    if (!mkdtemp(&dir[0])) {
        state.SkipWithError("no folder on the disk");
        return;
    }
    files->setWritablePath(dir);
    for (auto _ : state) {
        evictCaches(state);
        scene->save();
    }
    files->setWritablePath(memory);
    std::filesystem::remove_all(dir);
}

void BM_DiskWrite(benchmark::State& state) {
    GameScene* scene = colouredScene();
    scene->save();
    std::ifstream in(scene->getHistoryPicturePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) state.SkipWithError("no progress file");
    std::string dir = "/tmp/tintaro-bench-disk-XXXXXX";
    if (!mkdtemp(&dir[0])) state.SkipWithError("no folder on the disk");
    for (auto _ : state) tin::writeFileAtomically(dir + "/progress.png", bytes.data(), bytes.size());
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_CanvasReadback)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DiskWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const int status = tinbench::runWithRatios(argc, argv, [](const tinbench::Times& t) {
        const double readback = tinbench::timeOf(t, "BM_CanvasReadback/real_time");
        const double save = tinbench::timeOf(t, "BM_Save/process_time/real_time");
        if (readback <= 0 || save <= 0) return;
        tinbench::appendRatio("save_vs_readback", save / readback);
        // Not a target: the CPU a save costs, all threads together.
        tinbench::appendRatio("save_cpu_vs_readback", s_saveCpuNs / readback);
        const double onDisk = tinbench::timeOf(t, "BM_SaveToDisk/real_time");
        if (onDisk > 0) tinbench::appendRatio("save_to_disk_ms", onDisk / 1e6);
        const double disk = tinbench::timeOf(t, "BM_DiskWrite/real_time");
        if (disk > 0) tinbench::appendRatio("disk_write_vs_readback", disk / readback);
    });
    // The folder in memory is the benchmark's own (never the default writable one).
    const std::string folder = tin::FileUtils::getInstance()->getWritablePath();
    if (folder.find("/tintaro-bench-") != std::string::npos) std::filesystem::remove_all(folder);
    return status;
}
