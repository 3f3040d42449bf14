#include "HeadlessLoop.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Launch.h"
#include "Lifecycle.h"
#include "ScriptPlayer.h"
#include "ScriptedTimeOfDay.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/Image.h"
#include "engine/renderer/FramebufferReader.h"
#include "engine/renderer/Renderer.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The CPU time of the calling thread: with a threaded software renderer the
// rasterizing is on the driver's threads, and this is the game's own share.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A scripted session has nobody listening: unless TINTARO_AUDIO asks for a
// back end, it records the sounds instead of opening the sound card (which
// on a machine without one fills the log with the driver's errors).
void chooseHeadlessAudio() {
    const char* asked = std::getenv("TINTARO_AUDIO");
    if (asked && *asked) return;
    tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::Silent);
}

class HeadlessHost : public ScriptHost {
public:
    HeadlessHost(tin::GLContext* context, std::string outDir, bool skipUnseenFrames)
        : m_context(context), m_outDir(std::move(outDir)), m_skipUnseenFrames(skipUnseenFrames) {}

    void stepFrame() override { runFrame(m_skipUnseenFrames); }
    void stepSeenFrame() override { runFrame(false); }

    bool writeShot(const std::string& name, std::string* error) override {
        // The frames drawn since the last shot, their mean time and the mean
        // CPU time of this thread in them (the benchmark of the browser
        // build reads both).
        TIN_LOGI("script", "frames %ld, mean %.3f ms, cpu %.3f ms", m_frames,
                 m_frames ? m_frameSeconds * 1000 / m_frames : 0.0,
                 m_frames ? m_frameCpuSeconds * 1000 / m_frames : 0.0);
        m_frames = 0;
        m_frameSeconds = 0;
        m_frameCpuSeconds = 0;
        tin::RefPtr<tin::Image> image = tin::captureScreen(*m_context);
        std::string path = m_outDir + "/" + name + ".png";
        if (!image || image->isEmpty() || !image->saveToFile(path, false)) {
            *error = "cannot write " + path;
            return false;
        }
        TIN_LOGI("script", "shot %s", path.c_str());
        return true;
    }

    bool resizeWindow(int width, int height, std::string* error) override {
        if (!m_context->resizeFrame(width, height)) {
            *error =
                "the headless screen cannot become " + std::to_string(width) + "x" + std::to_string(height);
            return false;
        }
        tin::Director::getInstance()->resizeWindow(m_context->getFrameSize());
        return true;
    }

    void enterBackground() override { ::enterBackground(); }
    void enterForeground() override { ::enterForeground(); }

private:
    void runFrame(bool screenSkipped) {
        tin::Renderer::getInstance()->setScreenDrawsSkipped(screenSkipped);
        auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        tin::Director::getInstance()->mainLoop();
        m_frameCpuSeconds += threadCpuSeconds() - cpuStart;
        m_frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++m_frames;
    }

    tin::GLContext* m_context;
    std::string m_outDir;
    bool m_skipUnseenFrames;
    long m_frames = 0;
    double m_frameSeconds = 0;
    double m_frameCpuSeconds = 0;
};

bool readScript(const std::string& path, std::vector<ScriptCommand>* commands) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tintaro: cannot read script %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parseScript(text.str(), path, commands, &error)) {
        std::fprintf(stderr, "tintaro: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const RunnerOptions& options) {
    // The same script draws the same frames, here and in the browser's tests.
    tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
    useScriptedTimeOfDay();
    std::vector<ScriptCommand> commands;
    if (!readScript(options.scriptPath, &commands)) return 2;
    if (!tin::FileUtils::getInstance()->createDirectories(options.outDir)) {
        std::fprintf(stderr, "tintaro: cannot create the output folder %s\n", options.outDir.c_str());
        return 2;
    }
    std::unique_ptr<tin::GLContext> context = tin::GLContext::createHeadless(options.width, options.height);
    if (!context) {
        std::fprintf(stderr, "tintaro: no headless GL ES 2.0 context (EGL)\n");
        return 2;
    }
    chooseHeadlessAudio();
    tin::Director* director = tin::Director::getInstance();
    director->setGLContext(context.get());
    director->setSteppedMode(kFrameTime);
    director->setWaitForWorkers(true);
    if (!launchGame()) {
        shutDownGame();
        return 2;
    }

    HeadlessHost host(context.get(), options.outDir, options.skipUnseenFrames);
    ScriptPlayer player(&host, kFrameTime, options.scriptPath);
    std::string error;
    bool ok = player.play(commands, &error);
    if (!ok) std::fprintf(stderr, "tintaro: %s\n", error.c_str());
    tin::Renderer::getInstance()->setScreenDrawsSkipped(false);
    shutDownGame();
    // The context is left to the process exit: tearing it down unloads
    // Mesa's driver, whose last allocations then show up under
    // LeakSanitizer as leaks of an unknown module.
    (void)context.release();
    return ok ? 0 : 1;
}
