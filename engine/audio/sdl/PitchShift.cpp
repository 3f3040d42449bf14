/*
 * Pushes a whole effect through an SDL audio stream in one go: put, flush, then read everything
 * that came out. Each failure leaves `out` empty, so the caller can fall back to the samples it
 * already has.
 */
#include "engine/audio/sdl/PitchShift.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlApi.h"

namespace tin {

bool resampleForPitch(const uint8_t* data, size_t bytes, uint16_t format, int channels, int rate, float pitch,
                      std::vector<uint8_t>& out) {
    out.clear();
    const SdlApi* sdl = sdlApi();
    if (!sdl) return false;
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // Written as !(pitch > 0) so that NaN is refused too.
    if (!data || bytes == 0 || frameBytes <= 0 || rate <= 0 || !(pitch > 0.0f)) return false;
    if (bytes > static_cast<size_t>(INT32_MAX)) return false;
    // At rate 44100 and pitch 2 the source counts as 88200 Hz, so about half as many frames come
    // out.
    const int sourceRate = static_cast<int>(std::lround(static_cast<double>(rate) * pitch));
    SDL_AudioStream* stream = sdl->SDL_NewAudioStream(format, static_cast<Uint8>(channels), sourceRate,
                                                      format, static_cast<Uint8>(channels), rate);
    if (!stream) {
        TIN_LOGW("audio", "pitch change not possible: %s", sdl->SDL_GetError());
        return false;
    }
    // The stream refuses partial frames: with 4-byte frames, 1003 bytes are cut to 1000.
    const size_t usable = bytes - bytes % static_cast<size_t>(frameBytes);
    bool ok = sdl->SDL_AudioStreamPut(stream, data, static_cast<int>(usable)) == 0 &&
              sdl->SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(sdl->SDL_AudioStreamAvailable(stream)));
        int got = out.empty() ? 0 : sdl->SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        ok = got >= 0;
        out.resize(ok ? static_cast<size_t>(got) - static_cast<size_t>(got) % frameBytes : 0);
    }
    if (!ok) TIN_LOGW("audio", "pitch change failed: %s", sdl->SDL_GetError());
    sdl->SDL_FreeAudioStream(stream);
    return ok && !out.empty();
}

}  // namespace tin
