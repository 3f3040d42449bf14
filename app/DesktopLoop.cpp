/*
 * Opens an SDL window and drives the game in real time, one pass of the loop per frame. A pass
 * first empties the event queue, then runs the Director's main loop, and sleeps off what is left
 * of the frame. Window and app events go to the Director or the lifecycle functions, dropped files
 * to PageImport, and everything else to DesktopInput. Once the Director has ended, the game is
 * shut down while the window's context still exists.
 */
#include "DesktopLoop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "InputMapping.h"
#include "Launch.h"
#include "Lifecycle.h"
#include "Scene/PageImport.h"
#include "engine/app/Director.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/GLContext.h"
#include "engine/platform/sdl/SdlApi.h"

namespace {

// Window events that are not input: closing, resizing, minimising, focus.
void windowEvent(const SDL_Event& event, tin::GLContext* context) {
    tin::Director* director = tin::Director::getInstance();
    switch (event.window.event) {
        // SDL sends this for size changes made by the user and by the program alike;
        // SDL_WINDOWEVENT_RESIZED would miss the latter.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            director->resizeWindow(context->getFrameSize());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button or finger let go after the focus has left may never be reported here, so
            // touches still down are cancelled rather than left held.
            director->getTouchInput()->cancelAll();
            break;
        default:
            break;
    }
}

void pollEvents(const tin::SdlApi& sdl, DesktopInput* input, tin::GLContext* context) {
    SDL_Event event;
    while (sdl.SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // This does not leave the loop at once: the remaining events are handled and
            // mainLoop() is still called in this pass before hasEnded() is tested again.
            tin::Director::getInstance()->end();
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERBACKGROUND) {
            // SDL announces one move to the background with both events, so enterBackground() can
            // be called twice in a row; the same goes for the foreground below.
            enterBackground();
        } else if (event.type == SDL_APP_WILLENTERFOREGROUND || event.type == SDL_APP_DIDENTERFOREGROUND) {
            enterForeground();
        } else if (event.type == SDL_WINDOWEVENT) {
            windowEvent(event, context);
        } else if (event.type == SDL_DROPFILE) {
            // A picture dropped on the window: imported as a page once a grown-up passes the gate.
            if (event.drop.file) {
                const std::string path = event.drop.file;
                // SDL hands over ownership of the dropped file's name, so it is copied first and
                // then freed with SDL's own function.
                sdl.SDL_free(event.drop.file);
                PageImport::importDroppedFile(path);
            }
        } else {
            input->handle(event);
        }
    }
}

}  // namespace

int runDesktop(const RunnerOptions& options) {
    const tin::SdlApi* sdl = tin::sdlApi();
    if (!sdl) {
        std::fprintf(stderr, "tintaro: SDL2 could not be loaded (see the log); try --headless\n");
        return 1;
    }
    // Mouse and touch stay apart: no fingers made from clicks or clicks from fingers.
    sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl->SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<tin::GLContext> context =
        tin::GLContext::createWindow("Tintaro", options.width, options.height);
    if (!context) {
        std::fprintf(stderr, "tintaro: cannot open a window with GL ES 2.0 (no display?); try --headless\n");
        return 1;
    }
    tin::Director* director = tin::Director::getInstance();
    // The Director gets a plain pointer and this function keeps the ownership, so each way out
    // from here on calls shutDownGame() before the context is destroyed.
    director->setGLContext(context.get());
    director->setRealClockMode();
    if (!launchGame()) {
        shutDownGame();
        return 1;
    }

    DesktopInput input(*sdl);
    using Clock = std::chrono::steady_clock;
    std::string importPage = options.importPage;
    while (!director->hasEnded()) {
        Clock::time_point start = Clock::now();
        pollEvents(*sdl, &input, context.get());
        director->mainLoop();
        // --import-page FILE: the preview opens over the first screen.
        if (!importPage.empty() && director->getRunningScene()) {
            // Waits for a running scene, which the first passes may not have yet; clearing the
            // path afterwards makes the import happen once.
            PageImport::importPageFile(importPage);
            importPage.clear();
        }
        // Vsync usually paces the loop; this keeps it near the frame rate
        // where there is none (and while minimised).
        auto frame = std::chrono::duration<float>(director->getAnimationInterval());
        auto spent = Clock::now() - start;
        // At 60 frames a second a pass that took 5 ms sleeps about 11.7 ms; one that took longer
        // than the frame goes straight on.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    shutDownGame();
    return 0;
}
