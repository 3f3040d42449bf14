// tintaro: the desktop window, or with --headless a scripted session on EGL.
#include <cstdio>
#include <string>

#include "DesktopLoop.h"
#include "HeadlessLoop.h"
#include "ImportPageCommand.h"
#include "Launch.h"
#include "LeakCheck.h"
#include "Options.h"
#include "engine/base/LargeAllocations.h"

// Turns the command line into one of four outcomes: usage text, a page import without a game, a
// headless session or the desktop window. Rejected options exit with 2.
int main(int argc, char** argv) {
    tin::returnLargeAllocationsToTheSystem();
    RunnerOptions options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "tintaro: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    configurePlatform(options);
    // With a display and no --headless, a page to import does not return here: the game is created
    // and the desktop loop runs.
    if (!options.importPage.empty() && (options.headless || !hasDisplay())) return runImportPage(options);
    createGame(options);
    const int status = options.headless ? runHeadless(options) : runDesktop(options);
    checkForLeaksNow();
    return status;
}
