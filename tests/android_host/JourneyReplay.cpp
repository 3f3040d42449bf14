/*
 * Plays a script file against the game running in its Java host and turns the outcome into an exit
 * code. The script is parsed first, then the folders, the content server's address, the clock and
 * the device double are set up, and only then is the host started. A ScriptPlayer drives the
 * script adapter, which passes each step to the HostDriver and sends work that needs the GL
 * context to the GL thread.
 */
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
#include "ScriptedTimeOfDay.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "jni/JvmFixture.h"

namespace hosttest {
namespace {

// Used for the first surface and for each one after a background, so the shots of a run share one
// size.
constexpr int kWidth = 1136, kHeight = 640;

// The activity's device-services object: the JNI tests' double, which
// records every call (the toast, the gallery's index) and names the shared
// storage the gallery is written to.
class DeviceServices {
public:
    // Without the Java class the object stays inert: nothing is configured and logCalls does
    // nothing.
    explicit DeviceServices(const std::string& sdCard)
        : m_class(jnitest::findClass("com/common/android/jni/QVSystemFunction")) {
        if (!m_class) return;
        jnitest::configure(m_class, sdCard.c_str(), true, true, 1.0f, false);
        jnitest::callStatic(m_class, "create", "()V");
    }

    // What the game asked of the device since the last call, into the log.
    void logCalls() {
        if (!m_class) return;
        for (const std::string& call : jnitest::takeCalls(m_class)) TIN_LOGI("device", "%s", call.c_str());
    }

private:
    jclass m_class;
};

// Translates the player's steps into calls on the driver. It owns neither the host nor the device,
// so both must outlive it.
class JavaHostScript : public ScriptHost {
public:
    JavaHostScript(HostDriver* host, DeviceServices* device, std::string shots)
        : m_host(host), m_device(device), m_shots(std::move(shots)) {}

    void stepFrame() override { m_host->frames(1); }
    // The base class's own work, moved to the GL thread, where the context is current.
    void finishDrawing() override {
        m_host->onGLThread([this] { ScriptHost::finishDrawing(); });
    }
    void backKey() override { m_host->back(); }

    bool writeShot(const std::string& name, std::string* error) override {
        // Logged first, so the device calls that led up to a shot stand before its line in the
        // log.
        m_device->logCalls();
        // The engine's own screen capture, as the headless runner takes it.
        tin::RefPtr<tin::Image> image = m_host->onGLThread(
            [] { return tin::captureScreen(*tin::AndroidGameHost::getInstance()->getContext()); });
        std::string path = m_shots + "/" + name + ".png";
        // A missing capture, an empty one and a failed save all end in the same error; the file is
        // written on the calling thread.
        if (!image || image->isEmpty() || !image->saveToFile(path, false)) {
            *error = "cannot write " + path;
            return false;
        }
        TIN_LOGI("script", "shot %s", path.c_str());
        return true;
    }

    void enterBackground() override {
        // The game is paused while it still has its surface, and loses it afterwards.
        m_host->pause();
        m_host->loseSurface();
        m_lost = true;
    }

    void enterForeground() override {
        // The surface is back before the game resumes. Without a background before it, no second
        // surface is made; a failure is logged and the script goes on.
        if (m_lost && !m_host->surface(kWidth, kHeight)) TIN_LOGE("script", "no new surface");
        m_lost = false;
        m_host->resume();
    }

    void touchesBegan(const std::vector<tin::TouchPoint>& points) override {
        // Fingers land and lift one event at a time, as Android reports them, while a move carries
        // all its pointers in a single event.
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

private:
    HostDriver* m_host;
    DeviceServices* m_device;
    std::string m_shots;
    bool m_lost = false;
};

// Reports its own failure on stderr. An empty file still counts as read, since only the `text`
// stream fails on it, and goes on to the parser.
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

int replayJourney(const char* scriptPath, const char* shotsDir, const char* writableDir,
                  const char* sdCardDir) {
    namespace fs = std::filesystem;
    std::vector<ScriptCommand> commands;
    // A bad script ends the run before a folder is made or the game is started.
    if (!readScript(scriptPath, &commands)) return 2;
    fs::create_directories(shotsDir);
    fs::create_directories(writableDir);
    fs::create_directories(sdCardDir);
    // As the headless journey runs: no content server to reach, the same
    // time of day.
    tin::setContentServerBaseUrl("http://127.0.0.1:9/");
    // Both this and the server's address are set before host.create, because the launch already
    // asks for the catalog.
    useScriptedTimeOfDay();
    // Configured before the launch, so calls made during it are recorded too; the absolute path
    // does not depend on the working folder.
    DeviceServices device(fs::absolute(sdCardDir).string());
    HostDriver host;
    // The surface is tried only once create has succeeded.
    if (!host.create(fs::absolute(writableDir).string()) || !host.surface(kWidth, kHeight)) {
        std::fprintf(stderr, "journey: the host could not start\n");
        return 2;
    }
    JavaHostScript script(&host, &device, shotsDir);
    ScriptPlayer player(&script, kFrameTime, scriptPath);
    std::string error;
    bool ok = player.play(commands, &error);
    if (!ok) std::fprintf(stderr, "journey: %s\n", error.c_str());
    // Calls made after the last shot would otherwise be missing from the log, also when the script
    // failed.
    device.logCalls();
    // The process ends with the game in it, as an app killed in the background.
    return ok ? 0 : 1;
}

}  // namespace hosttest
#endif
