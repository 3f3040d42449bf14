/*
 * Hands out 32-bit seeds from one of two sources, picked on each call by g_fixedSeed: zero reads
 * the device, anything else hashes that seed with a count of earlier draws. The common sequence
 * counts in an atomic, the per-stream ones in a map under a mutex, and setting a seed clears both
 * so that the same seed replays the same values.
 */
#include "engine/base/Random.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace tin {

namespace {

std::atomic<uint32_t> g_fixedSeed{0};
std::atomic<uint32_t> g_drawn{0};
std::mutex g_streamsMutex;
std::map<uint32_t, uint32_t> g_streamDrawn;  // stream -> values drawn from it

// One step of a 32-bit mix (a splitmix-style finaliser): successive
// counters give unrelated values.
uint32_t mix(uint32_t x) {
    x += 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x;
}

uint32_t deviceValue() {
    uint32_t value = 0;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    if (fd >= 0) ::close(fd);
    if (!ok) {
        // Without the device the clock still keeps successive calls apart.
        TIN_LOGW("random", "/dev/urandom cannot be read; seeding from the clock");
        value = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return value;
}

}  // namespace

uint32_t randomSeedValue() {
    uint32_t seed = g_fixedSeed.load();
    if (seed == 0) return deviceValue();
    // fetch_add gives the count before this draw, so the first value is mix(seed) and the second
    // mix(seed + 0x6d2b79f5); unsigned overflow simply wraps.
    return mix(seed + g_drawn.fetch_add(1) * 0x6d2b79f5u);
}

uint32_t randomSeedValueFor(uint32_t stream) {
    uint32_t seed = g_fixedSeed.load();
    if (seed == 0) return deviceValue();
    uint32_t drawn = 0;
    {
        std::lock_guard<std::mutex> lock(g_streamsMutex);
        // A stream not seen before is inserted with 0, so its first draw uses 0.
        drawn = g_streamDrawn[stream]++;
    }
    return mix(mix(seed ^ mix(stream)) + drawn * 0x6d2b79f5u);
}

void useFixedRandomSequence(uint32_t seed) {
    g_fixedSeed.store(seed);
    g_drawn.store(0);
    std::lock_guard<std::mutex> lock(g_streamsMutex);
    g_streamDrawn.clear();
}

}  // namespace tin
