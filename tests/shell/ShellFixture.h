#pragma once
// The application as a device runs it, in one test process: the shipped
// assets (Resources/), a temporary writable folder, the recording sound
// back end, and the shared headless GL context. restart() ends the
// "process" (the singletons that live until exit are dropped, the settings
// store forgets what it did not flush) so a test can play a second launch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppManager.h"
#include "Model/ContentServer.h"
#include "Model/TNPackManager.h"
#include "Widget/AudioHelper.h"
#include "engine/app/Director.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "support/GLTestContext.h"

namespace shelltest {

class ShellFixture : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tin::FileUtils* files = tin::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        char tmpl[] = "/tmp/tin-shell-XXXXXX";
        writable = std::string(::mkdtemp(tmpl)) + "/";
        files->setWritablePath(writable);
        // TINTARO_RESOURCES, as for the runner: the shell tests also run on a
        // copy of the resources with a pack added.
        const char* resources = std::getenv("TINTARO_RESOURCES");
        files->setResourceRoot(resources && *resources ? resources : TIN_RESOURCES_DIR);
        // Nobody listens there: the launch's catalog check fails at once.
        tin::setContentServerBaseUrl("http://127.0.0.1:9/");
        tin::Director* director = tin::Director::getInstance();
        director->reset();
        director->setGLContext(context);
        director->setSteppedMode(1.0f / 60.0f);
        restart();
    }
    void TearDown() override {
        tin::Director::getInstance()->reset();
        dropSingletons();
        tin::SoundEngine::clearDefaultBackendKind();
        tin::MainQueue::getInstance()->drain();
        tin::setContentServerBaseUrl("");
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->setWritablePath("");
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        tin::Settings::getInstance()->reloadFromDisk();
        std::filesystem::remove_all(writable);
        GLTest::TearDown();
    }

    // The process ends and a new one starts on the same device.
    void restart() {
        dropSingletons();
        tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::Silent);
        tin::Settings::getInstance()->reloadFromDisk();
    }
    tin::SilentAudioBackend* sound() {
        return dynamic_cast<tin::SilentAudioBackend*>(tin::SoundEngine::getInstance()->getBackend());
    }
    // Every file below the writable folder (the settings store excepted),
    // relative to it, sorted.
    std::vector<std::string> writtenFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(writable)) {
            if (!entry.is_regular_file()) continue;
            std::string rel = std::filesystem::relative(entry.path(), writable).string();
            if (rel != tin::Settings::kFileName) files.push_back(rel);
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    // Every folder below the writable folder, relative to it, sorted.
    std::vector<std::string> writtenFolders() const {
        std::vector<std::string> folders;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(writable)) {
            if (entry.is_directory())
                folders.push_back(std::filesystem::relative(entry.path(), writable).string());
        }
        std::sort(folders.begin(), folders.end());
        return folders;
    }
    void frames(int n) { tin::Director::getInstance()->stepFrames(n); }

    std::string writable;

private:
    static void dropSingletons() {
        AppManager::destroyInstance();
        AudioHelper::destroyInstance();
        PackManager::destroyInstance();
        tin::SoundEngine::destroyInstance();
    }
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace shelltest
