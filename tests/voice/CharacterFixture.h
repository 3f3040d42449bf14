#pragma once
// The colouring scene's character, as the voice tests need it: a running
// scene on the stepped Director (frames of 1/8 s, exact in binary, so that
// "more than 3.25 s" falls on a known frame), the six fixture armatures in
// an ArmatureManager with voice start 3, the fixture talk table, a silent
// sound engine that records every effect asked for (each voice line exists
// as a file, so every request is recorded), and a settings store in a fresh
// writable folder (a device that never opened a colouring scene).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Model/CSVParse.h"
#include "Widget/ArmatureManager.h"
#include "Widget/AudioHelper.h"
#include "Widget/TalkManager.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"
#include "voice/VoiceTestSupport.h"

namespace voicetest {

constexpr float kFrame = 0.125f;

// The armature files of the colouring scene's character, in the order it adds them.
inline const std::vector<std::string>& characterFiles() {
    static const std::vector<std::string> files = {"ModelWait1.ExportJson", "ModelWait3.ExportJson",
                                                   "Paint.ExportJson",      "ModelWait2.ExportJson",
                                                   "Talk.ExportJson",       "Suggest.ExportJson"};
    return files;
}

class CharacterTest : public tin::test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        director()->reset();
        director()->setSteppedMode(kFrame);
        m_folder = makeTempFolder();
        ASSERT_FALSE(m_folder.empty());
        writeVoiceLines();
        m_paths = std::make_unique<SearchPaths>(std::vector<std::string>{m_folder + "/res"});
        tin::FileUtils::getInstance()->setWritablePath(m_folder + "/writable");
        tin::Settings::getInstance()->reloadFromDisk();
        AudioHelper::destroyInstance();
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::Silent);
        AudioHelper::getInstance();
        m_sound = dynamic_cast<tin::SilentAudioBackend*>(tin::SoundEngine::getInstance()->getBackend());
        ASSERT_NE(m_sound, nullptr);
        scene = tin::Scene::create();
        director()->runWithScene(scene);
        stage = tin::Node::create();
        scene->addChild(stage);
    }
    void TearDown() override {
        TalkManager::getTalkManger()->clear();
        TalkManager::setLocalClock(nullptr);
        character.reset();
        // Widgets made in this frame go with the scene, while the event
        // dispatcher still holds their touch listeners.
        tin::AutoreleasePool::getInstance()->clear();
        director()->reset();
        AudioHelper::destroyInstance();
        tin::SoundEngine::destroyInstance();
        tin::SoundEngine::clearDefaultBackendKind();
        m_paths.reset();
        tin::FileUtils::getInstance()->setWritablePath("");
        tin::Settings::getInstance()->reloadFromDisk();
        std::filesystem::remove_all(m_folder);
        GLTest::TearDown();
    }

    static tin::Director* director() { return tin::Director::getInstance(); }

    // The colouring scene's set: six armatures, voice start 3.
    void makeCharacter() {
        character = std::make_shared<ArmatureManager>();
        character->setPosition(tin::Vec2(128, 100));
        for (const std::string& file : characterFiles())
            ASSERT_NE(character->add(file, stage), nullptr) << file;
        character->setVoiceStart(3);
        character->switchArmature();
    }

    // The one visible armature's index, or -1 (-2 when several are visible).
    int visibleIndex() const {
        int found = -1;
        const auto& all = character->getArmatures();
        for (size_t i = 0; i < all.size(); ++i) {
            if (!all[i]->isVisible()) continue;
            if (found != -1) return -2;
            found = static_cast<int>(i);
        }
        return found;
    }

    // Effects asked for since the last call.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> paths;
        for (const tin::AudioCall& call : m_sound->callsOf(tin::AudioCall::Op::PlayEffect)) {
            paths.push_back(call.path);
        }
        m_sound->clearCalls();
        return paths;
    }

    // Frames until some effect is asked for (at most `limit`); the effects
    // of that frame go to `sounds`.
    int framesUntilSound(std::vector<std::string>& sounds, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            director()->mainLoop();
            sounds = takeSounds();
            if (!sounds.empty()) return frame;
        }
        return -1;
    }

    static std::string timeStamp(int hour, int minute) {
        return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
    }
    static void setClock(int hour, int minute) {
        TalkManager::setLocalClock([hour, minute] {
            std::tm local{};
            local.tm_hour = hour;
            local.tm_min = minute;
            return local;
        });
    }

    tin::Scene* scene = nullptr;
    tin::Node* stage = nullptr;
    std::shared_ptr<ArmatureManager> character;

private:
    // A file for every line of the talk table where the scheduler looks for it.
    void writeVoiceLines() {
        CSVParse table(",");
        ASSERT_TRUE(table.openFile2((kFixtures + "/talk.csv").c_str()));
        for (unsigned row = 0; row < table.getRows(); ++row) {
            std::string name = table.getData(row, 0);
            if (name.empty()) continue;
            for (const char* folder : {"random/", "welcomeback/", "tutorial/"}) {
                writeText(m_folder + "/res/" + folder + name + ".mp3", "");
            }
        }
    }

    std::string m_folder;
    std::unique_ptr<SearchPaths> m_paths;
    tin::SilentAudioBackend* m_sound = nullptr;
};

}  // namespace voicetest
