// The shipped music under a shipped line of the character, as SDL's mixer
// plays them through the game's audio facade into the disk driver's file.
// One run plays the tune and then the line over it; a second run plays the
// line alone. The mixer adds the line to the music sample for sample, so the
// second run's line, laid over the first run where it matches best, takes
// the line out of it and leaves the lowered music; the first run before the
// line gives the music at its own volume.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Widget/AudioHelper.h"
#include "audio/DiskAudioFixture.h"
#include "audio/SoundFiles.h"

using namespace audiotest;

namespace {

const std::string kShippedSounds = std::string(TIN_RESOURCES_DIR) + "/sound";
// The mixer starts a sound at the start of one of its buffers of this many frames.
constexpr long kMixBuffer = 1024;

double dbfs(double rms) {
    return 20 * std::log10(std::max(rms, 1e-3) / 32768.0);
}

class VoiceOverMusicTest : public DiskAudioTest {
protected:
    // A new device writing to its own file.
    void reopen(const std::string& name) {
        tin::SoundEngine::destroyInstance();
        m_diskFile = m_folder + "/" + name + ".raw";
        ::setenv("SDL_DISKAUDIOFILE", m_diskFile.c_str(), 1);
        m_engine = tin::SoundEngine::getInstance();
    }
    long framesOut() const { return fileSize(m_diskFile) / 4; }
    // Plays `line` through the facade and lets frames pass until the music
    // is back (the facade polls the line each frame); its frames on disk
    // when it began and when it was heard to end.
    std::pair<long, long> speak(AudioHelper* audio, const std::string& line) {
        const long began = framesOut();
        EXPECT_NE(audio->playSound(line, false), 0u) << line;
        EXPECT_TRUE(audio->isDucked());
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (audio->isDucked() && std::chrono::steady_clock::now() < limit) {
            audio->followVoices();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(audio->isDucked()) << "the line never ended";
        return {began, framesOut()};
    }
};

struct Heard {
    double voice, musicUnder, musicAlone;  // RMS of the left channel
};

// The line alone (`voice`, from its first to its last sounding sample) and
// the run with the music under it (`mixed`, the line begun after frame
// `began`): the levels of the line, of the music under it and of the music
// before it.
Heard levels(const std::vector<int16_t>& voice, const std::vector<int16_t>& mixed, long began) {
    long first = 0, last = static_cast<long>(voice.size()) - 1;
    while (first < last && voice[static_cast<size_t>(first)] == 0) ++first;
    while (last > first && voice[static_cast<size_t>(last)] == 0) --last;
    const long span = last - first + 1;
    // Where the line lies in the mixed run: a whole number of mixer buffers
    // on from where it lies alone, within a few buffers of when it began.
    double best = std::numeric_limits<double>::max();
    long shift = 0;
    const long from = (began / kMixBuffer - 2) * kMixBuffer;
    for (long d = std::max(0L, from); d <= began + 24 * kMixBuffer; d += kMixBuffer) {
        if (d + last >= static_cast<long>(mixed.size())) break;
        double sum = 0;
        for (long i = first; i <= last; i += 7) {
            const double r = mixed[static_cast<size_t>(i + d)] - voice[static_cast<size_t>(i)];
            sum += r * r;
        }
        if (sum < best) {
            best = sum;
            shift = d;
        }
    }
    double under = 0;
    for (long i = first; i <= last; ++i) {
        const double r = mixed[static_cast<size_t>(i + shift)] - voice[static_cast<size_t>(i)];
        under += r * r;
    }
    Heard heard;
    heard.voice = rmsOf(voice, first, last + 1);
    heard.musicUnder = std::sqrt(under / span);
    heard.musicAlone = rmsOf(mixed, began - kRate * 7 / 10, began - kMixBuffer);
    return heard;
}

// The voice stands at least 12 dB over the music while it speaks, and the
// music alone is under the voice's level: with both tunes the game plays
// where the character talks (the page browser's, which the colouring scene
// keeps, and the title screen's, after a settings round trip).
TEST_F(VoiceOverMusicTest, TheVoiceStandsWellClearOfTheMusic) {
    const std::string line = "random/sound_wow.mp3";
    std::vector<int16_t> voice;
    {
        reopen("voice");
        GameResources game(m_folder, kShippedSounds);
        speak(AudioHelper::getInstance(), line);
        voice = channelOf(closeAndRead(), 0);
    }
    ASSERT_GT(peakOf(voice), 1000) << "the line was not heard";
    for (const char* tune : {"bg/bg_2.mp3", "bg/bg_1.mp3"}) {
        SCOPED_TRACE(tune);
        reopen("mixed");
        GameResources game(m_folder, kShippedSounds);
        AudioHelper* audio = AudioHelper::getInstance();
        audio->playMusic(tune, true);
        waitForOutput(0.9);
        const long began = speak(audio, line).first;
        waitForOutput(framesOut() / double(kRate) + 0.2);
        const Heard heard = levels(voice, channelOf(closeAndRead(), 0), began);
        std::printf(
            "%s: voice %.1f dBFS, music under it %.1f dBFS (%.1f dB under), music alone %.1f dBFS "
            "(%.1f dB under)\n",
            tune, dbfs(heard.voice), dbfs(heard.musicUnder), dbfs(heard.voice) - dbfs(heard.musicUnder),
            dbfs(heard.musicAlone), dbfs(heard.voice) - dbfs(heard.musicAlone));
        EXPECT_GT(heard.musicAlone, 100) << "the music was not heard";
        EXPECT_GT(heard.musicUnder, 10) << "the music fell silent under the line";
        EXPECT_GE(dbfs(heard.voice) - dbfs(heard.musicUnder), 12.0) << "the music drowns the line";
        EXPECT_GT(dbfs(heard.voice), dbfs(heard.musicAlone)) << "the music alone is louder than the voice";
    }
}

}  // namespace
