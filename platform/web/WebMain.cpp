// tintaro in the page: the game on the canvas's WebGL context, its main
// loop on the browser's animation frames (or, for the browser tests,
// frames of 1/60 s stepped by the page's script), the page's input and
// lifecycle and storage in IndexedDB (the device services are
// WebDeviceServices.cpp's).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

#include "CanvasGLContext.h"
#include "FetchHttpTransport.h"
#include "Launch.h"
#include "Lifecycle.h"
#include "Options.h"
#include "PageInput.h"
#include "PageStorage.h"
#include "Scene/GameScene.h"
#include "ScriptedTimeOfDay.h"
#include "engine/app/Director.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Random.h"

using tin::Director;

// The page's side (page/pre.js).
EM_JS(int, tin_page_stepped, (), { return Module.tinStepped ? 1 : 0; });
EM_JS(void, tin_page_failed, (const char* reason), { Module.tinFailed(UTF8ToString(reason)); });
EM_JS(void, tin_page_started, (), { Module.tinStarted(); });
EM_JS(void, tin_page_ended, (), { Module.tinEnded(); });
// Milliseconds from the navigation to the first frame drawn (docs/web.md).
EM_JS(void, tin_page_first_frame, (), {
    if (!Module.tinFirstFrameMs) Module.tinFirstFrameMs = performance.now();
});
// The main thread's time in each of the last frames, in milliseconds (the
// benchmark reads the idle home scene's).
EM_JS(void, tin_page_frame_time, (double ms), {
    var times = Module.tinFrameTimes || (Module.tinFrameTimes = []);
    times.push(ms);
    if (times.length > 600) times.shift();
});

namespace {

constexpr float kSteppedFrame = 1.0f / 60.0f;
// A reload or a closed tab loses at most what was painted in the last second.
constexpr float kSaveAfterChanges = 1.0f;
constexpr const char* kCanvas = "#canvas";

std::unique_ptr<tin::CanvasGLContext> g_context;
PageInput g_input;
bool g_stepped = false;
bool g_finished = false;

void finish() {
    if (g_finished) return;
    g_finished = true;
    if (!g_stepped) emscripten_cancel_main_loop();
    shutDownGame();
    tin_page_ended();
}

// One frame; the canvas follows the window and the device pixel ratio
// first (a turned phone, a resized window: the scenes lay themselves out
// again, a portrait window letterboxed with the turn-the-phone picture).
void frame() {
    Director* director = Director::getInstance();
    if (g_finished) return;
    const double start = emscripten_get_now();
    if (g_context->refit()) director->resizeWindow(g_context->getFrameSize());
    director->mainLoop();
    tin_page_frame_time(emscripten_get_now() - start);
    tin_page_first_frame();
    if (director->hasEnded()) finish();
}

void toBackground() {
    g_input.forgetFingers();
    enterBackground();
    if (!g_stepped && !g_finished) emscripten_pause_main_loop();
}

void toForeground() {
    if (!isInBackground()) return;
    enterForeground();
    if (!g_stepped && !g_finished) emscripten_resume_main_loop();
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        toBackground();
    } else {
        toForeground();
    }
    return EM_FALSE;
}

// "Send picture" from My pictures (behind the parental gate) offers the
// picture as a download; saving it only keeps it there. The request comes
// as its log record: sendEmailAndFilePic("subject", "body", "/path.jpg").
bool startGame(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "E web %s\n", error.c_str());
        tin_page_failed(error.c_str());
        return false;
    }
    if (options.writableDir.empty()) options.writableDir = pageWritableFolder();
    // The page's file system: assets preloaded at /Resources, the gallery
    // beside the progress in the stored folder.
    setenv("TINTARO_RESOURCES", "/Resources", 1);
    setenv("TINTARO_SDCARD", (std::string(pageWritableFolder()) + "/sdcard").c_str(), 1);
    configurePlatform(options);
    tin::SoundEngine::setDefaultBackendKind(tin::AudioBackendKind::WebAudio);
    createGame(options);
    g_context = tin::CanvasGLContext::create(kCanvas);
    if (!g_context) {
        tin_page_failed("This browser cannot draw with WebGL here.");
        return false;
    }
    syncStorageAfterEveryChange();
    GameScene::setSaveAfterChanges(kSaveAfterChanges);
    Director* director = Director::getInstance();
    director->setGLContext(g_context.get());
    g_stepped = tin_page_stepped() != 0;
    if (g_stepped) {
        // As the headless runner: the same script, the same frames.
        tin::useFixedRandomSequence(tin::kScriptedRandomSeed);
        useScriptedTimeOfDay();
        director->setSteppedMode(kSteppedFrame);
        director->setWaitForWorkers(true);
    } else {
        director->setRealClockMode();
    }
    if (!launchGame()) {
        tin_page_failed("The game could not start (see the console).");
        return false;
    }
    g_input.install(kCanvas);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    return true;
}

}  // namespace

extern "C" {

// Stepped mode: runs up to `frames` frames of 1/60 s and returns how many
// ran, or -1 once the game has ended. It stops early while an HTTP
// transfer is outstanding: the transfer finishes only after the page's
// script has gone back to the browser, and the next frame waits for it as
// for any worker's result; the script steps the rest after that.
EMSCRIPTEN_KEEPALIVE int tin_web_step(int frames) {
    int run = 0;
    while (run < frames && !g_finished && tin::fetchTransfersInFlight() == 0) {
        frame();
        ++run;
    }
    return g_finished ? -1 : run;
}

// Where a point of the design area is on the page, in CSS pixels from the
// canvas's top-left corner (the browser tests place their touches so, at
// any window shape).
EMSCRIPTEN_KEEPALIVE double tin_web_page_x(float x, float y) {
    return Director::getInstance()->convertToUI(tin::Vec2(x, y)).x / emscripten_get_device_pixel_ratio();
}
EMSCRIPTEN_KEEPALIVE double tin_web_page_y(float x, float y) {
    return Director::getInstance()->convertToUI(tin::Vec2(x, y)).y / emscripten_get_device_pixel_ratio();
}

// The browser's back button (the page's script turns it into this).
EMSCRIPTEN_KEEPALIVE void tin_web_back() {
    if (!g_finished) sendBackKey();
}

// pagehide (1) and pageshow (0), which have no html5 callbacks.
EMSCRIPTEN_KEEPALIVE void tin_web_hidden(int hidden) {
    if (g_finished) return;
    if (hidden) {
        toBackground();
    } else {
        toForeground();
    }
}

}  // extern "C"

int main(int argc, char** argv) {
    if (!startGame(argc, argv)) return 1;
    if (!g_stepped) emscripten_set_main_loop(frame, 0, EM_FALSE);
    tin_page_started();
    return 0;
}
