#pragma once
// Shared pieces of the voice tests: a temporary resource folder searched
// before the fixtures of tests/data/voice, and a main loop that runs until
// the background loaders have delivered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"

namespace voicetest {

const std::string kFixtures = std::string(TIN_TEST_DATA_DIR) + "/voice";

inline std::string makeTempFolder() {
    char pattern[] = "/tmp/tin_voice_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A w x h picture of one colour, saved under `path` as its extension says
// (in any case).
inline void writePicture(const std::string& path, int w, int h, bool jpeg = false) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
    tin::RefPtr<tin::Image> image(tin::Image::create());
    image->initWithRawData(rgba.data(), w, h);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string plain = path + (jpeg ? ".jpg" : ".png");
    ASSERT_TRUE(image->saveToFile(plain));
    std::filesystem::rename(plain, path);
}

// Search paths: `first` (if any), the voice fixtures, then whatever was
// set before; restored by the destructor.
class SearchPaths {
public:
    explicit SearchPaths(const std::vector<std::string>& front) {
        tin::FileUtils* files = tin::FileUtils::getInstance();
        m_saved = files->getSearchPaths();
        std::vector<std::string> paths = front;
        paths.push_back(kFixtures);
        paths.push_back(kFixtures + "/character");
        files->setSearchPaths(paths);
    }
    ~SearchPaths() { tin::FileUtils::getInstance()->setSearchPaths(m_saved); }

private:
    std::vector<std::string> m_saved;
};

// Runs frames of the stepped Director until no picture and no animation
// data is still loading (false when that takes longer than a generous limit;
// the loader threads need real time, the frames themselves do not).
inline bool runUntilLoaded() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tin::TextureCache::getInstance()->getPendingAsyncCount() > 0 ||
           tin::ArmatureDataManager::getInstance()->getPendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        tin::Director::getInstance()->mainLoop();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace voicetest
