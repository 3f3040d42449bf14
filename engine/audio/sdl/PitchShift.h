#pragma once
// The mixer plays every sample at the device rate and has no pitch control,
// so an effect asked for at another pitch is resampled once for that play:
// the samples are taken as if recorded at rate * pitch and converted to the
// device rate. Pitch and speed change together (2.0 = an octave up, half as
// long), the way a tape played faster sounds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tin {

// Resamples interleaved samples of the given SDL audio format (e.g.
// AUDIO_S16SYS), channel count and rate. False when the converter refuses
// the format or the input is empty; `out` is then left empty.
bool resampleForPitch(const uint8_t* data, size_t bytes, uint16_t format, int channels, int rate, float pitch,
                      std::vector<uint8_t>& out);

}  // namespace tin
