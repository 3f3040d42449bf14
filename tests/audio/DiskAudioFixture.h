#pragma once
// SDL's disk audio driver under the sound engine: what the mixer plays ends
// up as raw samples (44.1 kHz, stereo, 16-bit) in a file, so a test can hear
// it. The driver writes in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Widget/AudioHelper.h"
#include "audio/SoundFiles.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace audiotest {

constexpr int kRate = 44100;
constexpr int kFullTone = 16383;  // the fixtures' amplitude 0.5

using tin::test::fileSize;

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_diskFile = m_folder + "/device.raw";
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        m_oldDriver = driver ? driver : "";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_diskFile.c_str(), 1);
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::Sdl);
        m_engine = tin::SoundEngine::getInstance();
        m_tone = m_folder + "/tone.wav";
        ASSERT_TRUE(writeSineWav(m_tone, 440.0, 0.3));
    }
    void TearDown() override {
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::clearDefaultBackendKind();
        ::setenv("SDL_AUDIODRIVER", m_oldDriver.c_str(), 1);
        tin::setLogSink(nullptr);
    }
    // The disk driver writes in real time: waits until `seconds` of output
    // are on disk (or a generous limit passes on a loaded machine).
    void waitForOutput(double seconds) {
        const long bytes = static_cast<long>(seconds * kRate) * 4;
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fileSize(m_diskFile) < bytes && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Closes the device so the file is complete, and reads it back.
    std::vector<int16_t> closeAndRead() {
        tin::SoundEngine::destroyInstance();
        m_engine = nullptr;
        return readSamples(m_diskFile);
    }

    tin::test::TempFolder m_temp{"tin-audio"};
    const std::string m_folder = m_temp.path();
    std::string m_diskFile, m_tone, m_oldDriver;
    tin::SoundEngine* m_engine = nullptr;
};

// The game's audio facade over a resource folder (by default the test's
// "res", filled before) and the test's writable folder; the engine's search
// paths and writable folder are put back when it goes, whatever the test gave.
class GameResources {
public:
    explicit GameResources(const std::string& folder, const std::string& resources = "") {
        std::filesystem::create_directories(folder + "/writable");
        m_savedPaths = files()->getSearchPaths();
        files()->addSearchPath(resources.empty() ? folder + "/res" : resources, true);
        files()->setWritablePath(folder + "/writable");
        tin::Settings::getInstance()->reloadFromDisk();
        AudioHelper::destroyInstance();
    }
    ~GameResources() {
        AudioHelper::destroyInstance();
        files()->setSearchPaths(m_savedPaths);
        files()->setWritablePath("");
        tin::Settings::getInstance()->reloadFromDisk();
    }
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

private:
    static tin::FileUtils* files() { return tin::FileUtils::getInstance(); }
    std::vector<std::string> m_savedPaths;
};

// RMS of mono[from, to), clipped to the samples there are.
inline double rmsOf(const std::vector<int16_t>& mono, long from, long to) {
    double sum = 0;
    long n = 0;
    for (long i = std::max(0L, from); i < std::min(static_cast<long>(mono.size()), to); ++i, ++n)
        sum += static_cast<double>(mono[static_cast<size_t>(i)]) * mono[static_cast<size_t>(i)];
    return n ? std::sqrt(sum / n) : 0.0;
}

}  // namespace audiotest
