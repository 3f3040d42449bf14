#pragma once
// Ratios measured in one run: a reporter keeps the time per iteration of
// every benchmark, and ratios between them are appended to the file named by
// TIN_RATIO_FILE as "<name> <ratio>" lines (scripts/bench collects them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace tinbench {

// Nanoseconds of real time per iteration, by benchmark name.
using Times = std::map<std::string, double>;

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the ratios are read by people and scripts, not terminals.
    explicit KeepingReporter(Times* times) : ConsoleReporter(OO_Tabular), m_times(times) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            (*m_times)[run.benchmark_name()] = run.GetAdjustedRealTime() *
                                               benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                               benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Times* m_times;
};

inline void appendRatio(const std::string& name, double ratio) {
    std::printf("ratio %s %.3f\n", name.c_str(), ratio);
    const char* path = std::getenv("TIN_RATIO_FILE");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %.3f\n", name.c_str(), ratio);
        std::fclose(f);
    }
}

// Runs the registered benchmarks, then lets `report` turn their times into ratios.
inline int runWithRatios(int argc, char** argv, const std::function<void(const Times&)>& report) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Times times;
    KeepingReporter reporter(&times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(times);
    return 0;
}

// Time of `name`, or 0 when it did not run (filtered out).
inline double timeOf(const Times& times, const std::string& name) {
    auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
}

}  // namespace tinbench
