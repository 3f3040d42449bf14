#pragma once
// Sound fixtures made at test time: a sine tone as a 16-bit PCM WAV file,
// and the raw samples SDL's disk audio driver wrote.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

// Writes `seconds` of a sine at `frequency` Hz, mono, 16-bit, at `rate`.
bool writeSineWav(const std::string& path, double frequency, double seconds, int rate = 44100,
                  double amplitude = 0.5);
// Interleaved 16-bit samples of a raw file (what the disk driver writes).
std::vector<int16_t> readSamples(const std::string& path);

// One channel of interleaved stereo samples.
std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int channel);
int peakOf(const std::vector<int16_t>& mono);
// The part between the first and the last sample louder than `threshold`.
std::vector<int16_t> audiblePart(const std::vector<int16_t>& mono, int threshold);
// Frequency estimated from sign changes.
double zeroCrossingFrequency(const std::vector<int16_t>& mono, int rate);

}  // namespace audiotest
