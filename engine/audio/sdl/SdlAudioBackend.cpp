/*
 * Plays one music track and a fixed set of effect channels through SDL2_mixer, with all state held
 * in Impl. Playing or preloading goes through ensureOpen(), which opens the device once; the other
 * calls do nothing to the mixer until then, though volumes are remembered and applied on opening.
 * Effects are decoded into a cache by full path, and an effect at another pitch gets its own
 * resampled copy, owned by its channel. The mixer reads sample memory while it plays, so a sound
 * is halted or its mixer object freed before the bytes under it go.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/sdl/MixerApi.h"
#include "engine/audio/sdl/PitchShift.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/SdlApi.h"

namespace tin {
namespace {

constexpr const char* kTag = "audio";
// How many effects can sound at once; playEffect() refuses a further one instead of cutting off
// another.
constexpr int kEffectChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(static_cast<double>(volume) * MIX_MAX_VOLUME));
}

// Balance, not constant power: the centre keeps both sides at full level so
// that a centred effect sounds exactly as recorded.
void panLevels(float pan, Uint8& left, Uint8& right) {
    // Only the side away from the pan is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0.
    left = static_cast<Uint8>(std::lround(255.0 * (pan > 0.0f ? 1.0 - pan : 1.0)));
    right = static_cast<Uint8>(std::lround(255.0 * (pan < 0.0f ? 1.0 + pan : 1.0)));
}

// The file's bytes, read through the engine's file source (the shipped
// sounds need not be plain files), as a stream over `bytes`; null when the
// file cannot be read (FileUtils logged why).
SDL_RWops* readThroughFileSource(const SdlApi& sdl, const std::string& fullPath, std::string& bytes) {
    if (!FileUtils::getInstance()->readFile(fullPath, &bytes)) return nullptr;
    // The stream does not copy, so `bytes` must stay alive and unchanged until the stream is
    // closed. SDL returns null for zero bytes, so an empty file ends up like an unreadable one.
    return sdl.SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

struct SdlAudioBackend::Impl {
    // Failed is kept apart from Closed so that a device that would not open is not tried again on
    // every sound.
    enum class State { Closed, Open, Failed };

    // What plays on one mixer channel. The id tells a stale stopEffect from
    // the effect that reused the channel.
    struct Channel {
        unsigned id = 0;
        float gain = 1.0f;
        Mix_Chunk* pitched = nullptr;  // this play's resampled copy, if any
        std::vector<Uint8> pitchedData;
    };

    State state = State::Closed;
    // Loaded with the device (nullptr before, and when they cannot be).
    const SdlApi* sdl = nullptr;
    const MixerApi* mix = nullptr;
    // Set only when this back end started SDL audio itself; close() then leaves alone a subsystem
    // that someone else started.
    bool startedSubsystem = false;
    // What the device really runs at, as reported after opening. Decoded chunks are in this form
    // too, and pitchedChunk() relies on that.
    int rate = 0;
    Uint16 format = 0;
    int channelCount = 0;
    // Both volumes are stored even while the device is closed; ensureOpen() and applyVolume() read
    // them later.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    Mix_Music* music = nullptr;
    // Full path of the loaded track, empty when none is loaded. It stays set after a stop that
    // keeps the data.
    std::string musicFile;
    std::string musicBytes;  // the mixer streams the track from these while it plays
    // Owned here and keyed by full path; an entry lives until unloadEffect() or close().
    std::map<std::string, Mix_Chunk*> chunks;
    // Files that failed to decode, reported once each (music and effects
    // decode differently, so a file may fail as one and not the other).
    std::set<std::string> undecodableEffects;
    std::set<std::string> undecodableMusic;
    // The index is the mixer's channel number. Sized once on opening and not resized after, so
    // references to a slot stay valid.
    std::vector<Channel> channels;

    bool ensureOpen();
    void close();
    void initDecoders();
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void releasePitched(Channel& channel);
    void reclaimFinished();
    int freeChannel();
    int channelOf(unsigned id);
    Mix_Chunk* pitchedChunk(Mix_Chunk* source, const EffectRequest& request, Channel& slot);
    void applyVolume(int channel);
    void freeMusic();
};

bool SdlAudioBackend::Impl::ensureOpen() {
    if (state != State::Closed) return state == State::Open;
    // Set before anything is tried, so that each early return below leaves the failure on record.
    state = State::Failed;
    sdl = sdlApi();
    mix = sdl ? mixerApi() : nullptr;
    if (!mix) return false;  // the loader said why
    if (!sdl->SDL_WasInit(SDL_INIT_AUDIO)) {
        if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            TIN_LOGE(kTag, "no sound: SDL audio did not start: %s", sdl->SDL_GetError());
            return false;
        }
        startedSubsystem = true;
    }
    initDecoders();
    if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        TIN_LOGE(kTag, "no sound: the audio device did not open: %s", sdl->SDL_GetError());
        // The state is Failed here, so close() skips the device and only undoes the decoders and
        // the subsystem. It also sets Closed, which would allow a new attempt, hence the
        // assignment after it.
        close();
        state = State::Failed;
        return false;
    }
    // The device may differ from what was asked for, so the actual values are read back for
    // resampling.
    mix->Mix_QuerySpec(&rate, &format, &channelCount);
    mix->Mix_AllocateChannels(kEffectChannels);
    channels.assign(kEffectChannels, Channel{});
    mix->Mix_VolumeMusic(mixerVolume(musicVolume));
    state = State::Open;
    TIN_LOGI(kTag, "sound device open (%s, %d Hz, %d channels)", sdl->SDL_GetCurrentAudioDriver(), rate,
             channelCount);
    return true;
}

void SdlAudioBackend::Impl::initDecoders() {
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    // Mix_Init returns the decoders that are ready. A missing one only costs that format, so
    // opening goes on.
    const int got = mix->Mix_Init(wanted);
    if (!(got & MIX_INIT_MP3)) TIN_LOGW(kTag, "MP3 decoding unavailable: %s", sdl->SDL_GetError());
    if (!(got & MIX_INIT_OGG)) TIN_LOGW(kTag, "OGG decoding unavailable: %s", sdl->SDL_GetError());
}

void SdlAudioBackend::Impl::close() {
    if (!mix) {
        state = State::Closed;
        return;
    }
    // Halting comes first, so that no channel still reads the chunks and buffers freed next; the
    // device is closed last, after everything decoded for it is gone.
    if (state == State::Open) {
        mix->Mix_HaltChannel(-1);
        mix->Mix_HaltMusic();
        for (Channel& channel : channels) releasePitched(channel);
        for (auto& entry : chunks) mix->Mix_FreeChunk(entry.second);
        chunks.clear();
        freeMusic();
        mix->Mix_CloseAudio();
    }
    mix->Mix_Quit();
    if (startedSubsystem) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem = false;
    state = State::Closed;
}

void SdlAudioBackend::Impl::freeMusic() {
    // Freed before musicBytes is cleared, because the mixer reads the track from those bytes.
    if (music) mix->Mix_FreeMusic(music);
    music = nullptr;
    musicFile.clear();
    musicBytes.clear();
}

Mix_Chunk* SdlAudioBackend::Impl::chunkFor(const std::string& fullPath) {
    auto found = chunks.find(fullPath);
    if (found != chunks.end()) return found->second;
    // A file that failed once is not read again until unloadEffect() removes it from the set.
    if (undecodableEffects.count(fullPath)) return nullptr;
    std::string bytes;
    SDL_RWops* source = readThroughFileSource(*sdl, fullPath, bytes);
    Mix_Chunk* chunk = source ? mix->Mix_LoadWAV_RW(source, 1) : nullptr;  // decodes a copy; bytes may go
    if (!source) {
        undecodableEffects.insert(fullPath);
        return nullptr;
    }
    if (!chunk) {
        TIN_LOGW(kTag, "cannot decode sound \"%s\": %s", fullPath.c_str(), sdl->SDL_GetError());
        undecodableEffects.insert(fullPath);
        return nullptr;
    }
    chunks[fullPath] = chunk;
    return chunk;
}

void SdlAudioBackend::Impl::releasePitched(Channel& channel) {
    // The chunk goes before its samples, since freeing it also halts a channel that still plays
    // it. clear() alone would keep the memory, so shrink_to_fit() asks for it back.
    if (channel.pitched) mix->Mix_FreeChunk(channel.pitched);  // does not own pitchedData
    channel.pitched = nullptr;
    channel.pitchedData.clear();
    channel.pitchedData.shrink_to_fit();
}

// Nothing signals the end of an effect, so the copies of finished ones are collected here, at the
// start of each playEffect().
void SdlAudioBackend::Impl::reclaimFinished() {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].pitched && !mix->Mix_Playing(static_cast<int>(i))) releasePitched(channels[i]);
    }
}

int SdlAudioBackend::Impl::freeChannel() {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (!mix->Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
}

int SdlAudioBackend::Impl::channelOf(unsigned id) {
    for (size_t i = 0; i < channels.size(); ++i) {
        // A slot keeps its id after its sound ends, so the id counts only while the channel plays.
        if (channels[i].id == id && mix->Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
}

Mix_Chunk* SdlAudioBackend::Impl::pitchedChunk(Mix_Chunk* source, const EffectRequest& request,
                                               Channel& slot) {
    // The cached chunk is already in the device's format, so its samples go in as they are. On
    // failure the effect still plays, at its recorded pitch.
    if (!resampleForPitch(source->abuf, source->alen, format, channelCount, rate, request.pitch,
                          slot.pitchedData)) {
        TIN_LOGW(kTag, "\"%s\" plays at its own pitch: resampling failed", request.path.c_str());
        return source;
    }
    // Wraps the samples without copying them, so slot.pitchedData must not change or go away until
    // releasePitched() frees the chunk.
    slot.pitched =
        mix->Mix_QuickLoad_RAW(slot.pitchedData.data(), static_cast<Uint32>(slot.pitchedData.size()));
    if (!slot.pitched) {
        slot.pitchedData.clear();
        return source;
    }
    return slot.pitched;
}

void SdlAudioBackend::Impl::applyVolume(int channel) {
    // The product of both levels: effects volume 0.5 with gain 0.5 gives 32 of 128.
    mix->Mix_Volume(channel, mixerVolume(effectsVolume * channels[static_cast<size_t>(channel)].gain));
}

SdlAudioBackend::SdlAudioBackend() : m(new Impl) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (m->state != Impl::State::Closed) m->close();
}

bool SdlAudioBackend::isDeviceOpen() const {
    return m->state == Impl::State::Open;
}

void SdlAudioBackend::playMusic(const std::string&, const std::string& fullPath, bool loop) {
    if (!m->ensureOpen()) return;
    // A track that is already loaded skips both blocks and simply starts again from its beginning,
    // without being read or decoded anew.
    if (m->music && m->musicFile != fullPath) {
        m->mix->Mix_HaltMusic();
        m->freeMusic();
    }
    if (!m->music) {
        if (m->undecodableMusic.count(fullPath)) return;
        SDL_RWops* source = readThroughFileSource(*m->sdl, fullPath, m->musicBytes);
        m->music = source ? m->mix->Mix_LoadMUS_RW(source, 1) : nullptr;
        if (!source) {
            m->undecodableMusic.insert(fullPath);
            return;
        }
        if (!m->music) {
            m->musicBytes.clear();
            TIN_LOGW(kTag, "cannot decode music \"%s\": %s", fullPath.c_str(), m->sdl->SDL_GetError());
            m->undecodableMusic.insert(fullPath);
            return;
        }
        m->musicFile = fullPath;
    }
    // A loop count of -1 repeats without end; 0 plays the track once.
    if (m->mix->Mix_PlayMusic(m->music, loop ? -1 : 0) != 0) {
        TIN_LOGW(kTag, "cannot play music \"%s\": %s", fullPath.c_str(), m->sdl->SDL_GetError());
        return;
    }
    m->mix->Mix_ResumeMusic();  // a track started while another was paused must not start paused
}

// Stopping never opens the device. With releaseData false the track stays loaded, and playMusic()
// with the same file reuses it.
void SdlAudioBackend::stopMusic(bool releaseData) {
    if (m->state != Impl::State::Open) return;
    m->mix->Mix_HaltMusic();
    if (releaseData) m->freeMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (m->state == Impl::State::Open) m->mix->Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (m->state == Impl::State::Open) m->mix->Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() {
    // The mixer counts paused music as playing, so the pause has to be checked separately.
    return m->state == Impl::State::Open && m->mix->Mix_PlayingMusic() && !m->mix->Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    m->musicVolume = volume;
    if (m->state == Impl::State::Open) m->mix->Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlAudioBackend::playEffect(const EffectRequest& request) {
    if (!m->ensureOpen()) return false;
    m->reclaimFinished();
    Mix_Chunk* chunk = m->chunkFor(request.fullPath);
    if (!chunk) return false;
    const int channel = m->freeChannel();
    if (channel < 0) {
        TIN_LOGW(kTag, "\"%s\" not played: all %d effect channels are busy", request.path.c_str(),
                 kEffectChannels);
        return false;
    }
    Impl::Channel& slot = m->channels[static_cast<size_t>(channel)];
    // The mixer runs on its own thread, so this channel's last effect may have ended after
    // reclaimFinished() looked; its copy must go before pitchedChunk() refills the buffer.
    m->releasePitched(slot);
    if (request.pitch != 1.0f) chunk = m->pitchedChunk(chunk, request, slot);
    slot.id = request.id;
    slot.gain = request.gain;
    // A channel keeps the volume of its previous effect, so the level is set for each play, and
    // before the start so that the first samples already have it.
    m->applyVolume(channel);
    Uint8 left = 255, right = 255;
    panLevels(request.pan, left, right);
    m->mix->Mix_SetPanning(channel, left, right);
    if (m->mix->Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        TIN_LOGW(kTag, "cannot play \"%s\": %s", request.path.c_str(), m->sdl->SDL_GetError());
        // The play did not happen, so the slot must not answer to this id, and a resampled copy
        // has no further use.
        slot.id = 0;
        m->releasePitched(slot);
        return false;
    }
    return true;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (m->state != Impl::State::Open) return;
    const int channel = m->channelOf(id);
    if (channel < 0) return;
    m->mix->Mix_HaltChannel(channel);
    m->releasePitched(m->channels[static_cast<size_t>(channel)]);
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) {
    return m->state == Impl::State::Open && id != 0 && m->channelOf(id) >= 0;
}

void SdlAudioBackend::stopAllEffects() {
    if (m->state != Impl::State::Open) return;
    m->mix->Mix_HaltChannel(-1);
    for (Impl::Channel& channel : m->channels) m->releasePitched(channel);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    m->effectsVolume = volume;
    if (m->state != Impl::State::Open) return;
    // Idle channels are set too, which does no harm: playEffect() sets the level again before
    // using one.
    for (size_t i = 0; i < m->channels.size(); ++i) m->applyVolume(static_cast<int>(i));
}

bool SdlAudioBackend::preloadEffect(const std::string&, const std::string& fullPath) {
    // Decoding needs the open device, because chunks are converted to its format; preloading
    // therefore opens it.
    return m->ensureOpen() && m->chunkFor(fullPath) != nullptr;
}

void SdlAudioBackend::unloadEffect(const std::string&, const std::string& fullPath) {
    // Forgetting the failure lets the next play or preload try the file again.
    m->undecodableEffects.erase(fullPath);
    auto found = m->chunks.find(fullPath);
    if (found == m->chunks.end()) return;
    // Effects playing at another pitch use their own copy and sound on.
    m->mix->Mix_FreeChunk(found->second);  // halts the channels that play it first
    m->chunks.erase(found);
}

}  // namespace tin
