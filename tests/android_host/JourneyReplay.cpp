#ifndef TIN_JNI_TEST_SKIP
#include "JourneyReplay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AndroidGameHost.h"
#include "HostDriver.h"
#include "Model/ContentServer.h"
#include "ScriptPlayer.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"

namespace hosttest {
namespace {

constexpr int kWidth = 1136, kHeight = 640;

class JavaHostScript : public ScriptHost {
public:
    JavaHostScript(HostDriver* host, std::string shots) : m_host(host), m_shots(std::move(shots)) {}

    void stepFrame() override { m_host->frames(1); }

    bool writeShot(const std::string& name, std::string* error) override {
        // The engine's own screen capture, as the headless runner takes it.
        tin::RefPtr<tin::Image> image =
            tin::captureScreen(*tin::AndroidGameHost::getInstance()->getContext());
        std::string path = m_shots + "/" + name + ".png";
        if (!image || image->isEmpty() || !image->saveToFile(path, false)) {
            *error = "cannot write " + path;
            return false;
        }
        TIN_LOGI("script", "shot %s", path.c_str());
        return true;
    }

    void enterBackground() override {
        m_host->pause();
        m_host->loseSurface();
        m_lost = true;
    }

    void enterForeground() override {
        if (m_lost && !m_host->surface(kWidth, kHeight)) TIN_LOGE("script", "no new surface");
        m_lost = false;
        m_host->resume();
    }

    void touchesBegan(const std::vector<tin::TouchPoint>& points) override {
        for (const tin::TouchPoint& p : points) m_host->down(p.id, p.location);
    }

    void touchesMoved(const std::vector<tin::TouchPoint>& points) override {
        std::vector<std::pair<int, tin::Vec2>> pointers;
        for (const tin::TouchPoint& p : points) pointers.emplace_back(p.id, p.location);
        m_host->move(pointers);
    }

    void touchesEnded(const std::vector<tin::TouchPoint>& points) override {
        for (const tin::TouchPoint& p : points) m_host->up(p.id, p.location);
    }

    void backKey() override { m_host->back(); }

private:
    HostDriver* m_host;
    std::string m_shots;
    bool m_lost = false;
};

bool readScript(const std::string& path, std::vector<ScriptCommand>* commands) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !parseScript(text.str(), path, commands, &error)) {
        std::fprintf(stderr, "journey: cannot play %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int replayJourney(const char* scriptPath, const char* shotsDir, const char* writableDir) {
    std::vector<ScriptCommand> commands;
    if (!readScript(scriptPath, &commands)) return 2;
    std::filesystem::create_directories(shotsDir);
    std::filesystem::create_directories(writableDir);
    // As the headless journey runs: no content server to reach.
    tin::setContentServerBaseUrl("http://127.0.0.1:9/");
    HostDriver host;
    if (!host.create(std::filesystem::absolute(writableDir).string()) || !host.surface(kWidth, kHeight)) {
        std::fprintf(stderr, "journey: the host could not start\n");
        return 2;
    }
    JavaHostScript script(&host, shotsDir);
    ScriptPlayer player(&script, kFrameTime, scriptPath);
    std::string error;
    bool ok = player.play(commands, &error);
    if (!ok) std::fprintf(stderr, "journey: %s\n", error.c_str());
    // The process ends with the game in it, as an app killed in the background.
    return ok ? 0 : 1;
}

}  // namespace hosttest
#endif
