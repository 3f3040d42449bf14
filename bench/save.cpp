// GameScene::save() against reading the canvas back into memory (an Image,
// as RenderTexture::newImage gives it). A save returns once both files are
// written, flushed (fsync) and renamed into place, so its real time is what
// the child waits for, helper threads included; its CPU time, summed over
// every thread of the process, is what the device spends. The GL driver
// rasterizes on the calling thread (LP_NUM_THREADS=0), so its work is in
// both.
//
// The files go to a folder in memory (/dev/shm) where there is one: how long
// the disk takes to flush is the disk's, from 1 to 20 ms on this machine
// depending on what else writes to it, and would drown the save's own work.
// `disk_write_vs_readback` reports it beside: one atomic, flushed write of
// the progress file to the disk.
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Model/v2.0/ScribbleLineFrameNode.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/RenderTextureNode.h"
#include "support/ColouringScene.h"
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

GameScene* colouredScene() {
    static GameScene* scene = [] {
        tinbench::startGame(memoryFolder());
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
    const double start = processCpuNs();
    for (auto _ : state) scene->save();
    if (state.iterations() > 0)
        s_saveCpuNs = (processCpuNs() - start) / static_cast<double>(state.iterations());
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
        const double disk = tinbench::timeOf(t, "BM_DiskWrite/real_time");
        if (disk > 0) tinbench::appendRatio("disk_write_vs_readback", disk / readback);
    });
    // The folder in memory is the benchmark's own (never the default writable one).
    const std::string folder = tin::FileUtils::getInstance()->getWritablePath();
    if (folder.find("/tintaro-bench-") != std::string::npos) std::filesystem::remove_all(folder);
    return status;
}
