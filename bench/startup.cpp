// Start-up: launching the game (its headless runner, as the tests and the
// demo run it) until its first home frame is drawn, against the floor, a
// minimal EGL program of the bench's own (bench/floor/EglQuad.cpp) that
// makes a context, draws one textured quad and reads it back. Each side is
// a process launch of its own, timed from the fork to the line saying the
// frame is drawn ("finished drawing", "drawn"; a driver draws when it must,
// so both read pixels back first); medians of several launches of each,
// taken in turn, after one launch of each that is not counted (it fills the
// file cache and, for the game, makes its settings: the counted launches
// are not its first).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Ratio.h"

namespace {

constexpr int kLaunches = 9;

// Seconds from the fork to `marker` on the child's output; negative when the
// child ends without printing it.
double launch(const std::vector<std::string>& args, const std::string& marker) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    double seconds = -1;
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        if (seconds < 0 && seen.find(marker) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (seconds < 0)
        std::fprintf(stderr, "bench_startup: %s never said \"%s\":\n%s\n", args[0].c_str(), marker.c_str(),
                     seen.c_str());
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    char folder[] = "/tmp/tintaro-bench-startup-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    const std::string script = dir + "/first-frame.txt";
    std::ofstream(script) << "wait 0.0167\nfinish\n";  // one frame, drawn
    const std::vector<std::string> game = {TIN_TINTARO_PATH,  "--headless",       "--size",
                                           "1136x640",        "--script",         script,
                                           "--out",           dir + "/shots",     "--writable",
                                           dir + "/writable", "--content-server", "http://127.0.0.1:9/"};
    const std::vector<std::string> floor = {TIN_EGL_FLOOR_PATH};

    std::vector<double> gameTimes, floorTimes;
    for (int i = -1; i < kLaunches; ++i) {
        const double f = launch(floor, "drawn");
        const double g = launch(game, "finished drawing");
        if (f < 0 || g < 0) return 1;
        if (i < 0) continue;
        floorTimes.push_back(f);
        gameTimes.push_back(g);
    }
    std::filesystem::remove_all(dir);
    const double g = median(gameTimes), f = median(floorTimes);
    std::printf("first home frame  %7.1f ms (median of %d launches, %.1f to %.1f)\n", g * 1000, kLaunches,
                *std::min_element(gameTimes.begin(), gameTimes.end()) * 1000,
                *std::max_element(gameTimes.begin(), gameTimes.end()) * 1000);
    std::printf("EGL floor         %7.1f ms (median of %d launches, %.1f to %.1f)\n", f * 1000, kLaunches,
                *std::min_element(floorTimes.begin(), floorTimes.end()) * 1000,
                *std::max_element(floorTimes.begin(), floorTimes.end()) * 1000);
    tinbench::appendRatio("startup_vs_egl_floor", g / f);
    return 0;
}
