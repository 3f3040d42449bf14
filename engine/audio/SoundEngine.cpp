/*
 * Stands between game code and the one back end it owns: resolve() turns asset names into file
 * paths, numbers are brought into range, and effects get their ids before the call is passed on.
 * Volumes are kept here too, so setBackend() can hand them to a new back end. getInstance() builds
 * the shared engine on first use, so a default kind set after that waits for the next engine.
 */
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tin {
namespace {

constexpr const char* kTag = "audio";

SoundEngine* g_instance = nullptr;
bool g_hasDefaultKind = false;
AudioBackendKind g_defaultKind = AudioBackendKind::Sdl;

// Without the NaN test the result would be `low`, since std::max keeps its first argument when the
// comparison fails: a NaN pitch would play at the minimum instead of 1.
float clampOrDefault(float value, float low, float high, float otherwise) {
    if (std::isnan(value)) return otherwise;
    return std::min(high, std::max(low, value));
}

}  // namespace

SoundEngine* SoundEngine::getInstance() {
    if (!g_instance) {
        AudioBackendKind kind =
            g_hasDefaultKind ? g_defaultKind : audioBackendKindFromEnvironment(AudioBackendKind::Sdl);
        std::unique_ptr<AudioBackend> backend = createAudioBackend(kind);
        // The one made, which is the platform's own for every kind but silent.
        TIN_LOGI(kTag, "sound back end: %s", audioBackendKindName(backend->kind()));
        g_instance = new SoundEngine(std::move(backend));
    }
    return g_instance;
}

void SoundEngine::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void SoundEngine::setDefaultBackendKind(AudioBackendKind kind) {
    g_hasDefaultKind = true;
    g_defaultKind = kind;
}

void SoundEngine::clearDefaultBackendKind() {
    g_hasDefaultKind = false;
}

SoundEngine::SoundEngine(std::unique_ptr<AudioBackend> backend) {
    setBackend(std::move(backend));
}

SoundEngine::~SoundEngine() = default;

void SoundEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = std::move(backend);
    // A null back end becomes the silent one, so the other methods call m_backend without a check.
    if (!m_backend) m_backend = createAudioBackend(AudioBackendKind::Silent);
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

std::string SoundEngine::resolve(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!path.empty() && files->isFileExist(path)) return files->fullPathForFilename(path);
    // insert() reports true only for a name not seen before, which limits the warning to once. The
    // lookup itself is repeated on each call, so a file that turns up later is found.
    if (m_reportedMissing.insert(path).second) {
        TIN_LOGW(kTag, "no sound file \"%s\"; it stays silent", path.c_str());
    }
    return {};
}

void SoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string fullPath = resolve(path);
    if (!fullPath.empty()) m_backend->playMusic(path, fullPath, loop);
}

void SoundEngine::stopBackgroundMusic(bool releaseData) {
    m_backend->stopMusic(releaseData);
}

void SoundEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
}

void SoundEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
}

bool SoundEngine::isBackgroundMusicPlaying() {
    return m_backend->isMusicPlaying();
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampOrDefault(volume, 0.0f, 1.0f, 0.0f);
    m_backend->setMusicVolume(m_musicVolume);
}

unsigned SoundEngine::nextEffectId() {
    // The counter is not reset when the back end changes, so an id from the old one is not soon
    // given out again. After the largest unsigned value it wraps to 0 and is stepped on to 1.
    if (++m_lastEffectId == 0) ++m_lastEffectId;  // 0 means "nothing plays"
    return m_lastEffectId;
}

unsigned SoundEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    EffectRequest request;
    request.fullPath = resolve(path);
    if (request.fullPath.empty()) return 0;
    request.path = path;
    request.loop = loop;
    request.pitch = clampOrDefault(pitch, kMinEffectPitch, kMaxEffectPitch, 1.0f);
    // Also true for NaN, which equals nothing, so that case is logged as well.
    if (request.pitch != pitch) {
        TIN_LOGW(kTag, "pitch %g of \"%s\" out of range; playing at %g", pitch, path.c_str(), request.pitch);
    }
    request.pan = clampOrDefault(pan, -1.0f, 1.0f, 0.0f);
    request.gain = clampOrDefault(gain, 0.0f, 1.0f, 1.0f);
    request.id = nextEffectId();
    return m_backend->playEffect(request) ? request.id : 0;
}

void SoundEngine::stopEffect(unsigned id) {
    if (id != 0) m_backend->stopEffect(id);
}

void SoundEngine::stopAllEffects() {
    m_backend->stopAllEffects();
}

void SoundEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampOrDefault(volume, 0.0f, 1.0f, 0.0f);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void SoundEngine::preloadEffect(const std::string& path) {
    std::string fullPath = resolve(path);
    if (!fullPath.empty()) m_backend->preloadEffect(path, fullPath);
}

void SoundEngine::unloadEffect(const std::string& path) {
    std::string fullPath = resolve(path);
    if (!fullPath.empty()) m_backend->unloadEffect(path, fullPath);
}

}  // namespace tin
