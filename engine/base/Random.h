#pragma once
// Where the game's random choices start: a fresh value from the system's
// random device, or, for scripted sessions that must draw the same frames
// on every runner (headless, the browser's tests), one fixed sequence.
//
// The values are spread over ranges by our own arithmetic: the standard
// library's distributions differ between standard libraries (libstdc++ on
// the desktop, libc++ in the browser), its engines do not.
#include <cstdint>

namespace tin {

// The seed every scripted session uses.
constexpr uint32_t kScriptedRandomSeed = 20261225;

// A fresh 32-bit value. Any thread.
uint32_t randomSeedValue();
// The same for one user of its own, `stream` (any constant it picks): in a
// scripted session its values follow only its own earlier draws, so they
// stay the same on runners whose other users draw a different number of
// values (a thread the browser build does not start, say). Any thread.
uint32_t randomSeedValueFor(uint32_t stream);
// From now on randomSeedValue() gives the fixed sequence that starts at
// `seed`, and randomSeedValueFor() a fixed sequence per stream; 0 goes back
// to the random device.
void useFixedRandomSequence(uint32_t seed);

// A uniform float in [0, 1) from one 32-bit engine output.
inline float unitFloat(uint32_t bits) {
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

}  // namespace tin
