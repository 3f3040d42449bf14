/*
 * Makes test tones and measures recorded sound with plain file streams. One half writes a sine as
 * a WAV file, byte by byte. The other half chains: readSamples loads interleaved samples,
 * channelOf picks one channel, and the measuring functions expect that single channel. Both halves
 * fix the byte order as low byte first, whatever the machine's own order is.
 */
#include "audio/SoundFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace audiotest {
namespace {

void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

bool writeSineWav(const std::string& path, double frequency, double seconds, int rate, double amplitude) {
    // The fraction of a frame is cut off. 0.05 s at 44100 gives 2205 frames, or 4410 bytes of
    // samples.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes and two bytes a frame, so
    // 4446 for 2205 frames.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        double s = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
        // The amplitude must stay within 1, or the scaled sample no longer fits 16 bits.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
    }
    return static_cast<bool>(out);
}

std::vector<int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd last byte is dropped by the division.
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The unsigned casts stop a low byte of 0x80 or more from spreading its sign over the high
        // byte: FF 01 must give 511, not -1.
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int channel) {
    std::vector<int16_t> out;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

int peakOf(const std::vector<int16_t>& mono) {
    int peak = 0;
    for (int16_t s : mono) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::vector<int16_t> audiblePart(const std::vector<int16_t>& mono, int threshold) {
    size_t first = mono.size(), last = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        if (std::abs(static_cast<int>(mono[i])) > threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first > last) return {};
    return std::vector<int16_t>(mono.begin() + static_cast<long>(first),
                                mono.begin() + static_cast<long>(last) + 1);
}

// A sine changes sign twice a cycle, so half the changes over the duration is the frequency: about
// 44 changes in 0.05 s give about 440 Hz. Zero counts as positive, so pure silence gives 0.
double zeroCrossingFrequency(const std::vector<int16_t>& mono, int rate) {
    if (mono.size() < 2) return 0.0;
    int crossings = 0;
    for (size_t i = 1; i < mono.size(); ++i) {
        if ((mono[i - 1] < 0) != (mono[i] < 0)) ++crossings;
    }
    return crossings / 2.0 / (static_cast<double>(mono.size()) / rate);
}

}  // namespace audiotest
