#pragma once
// The runner's command line.
//   tintaro [--size WxH] [--writable DIR] [--content-server URL] [--open PACK PICTURE]
//   tintaro --headless --script FILE --out DIR [--skip-unseen-frames] [same options]
//   tintaro --import-page FILE [--writable DIR] [--headless]
#include <string>

struct RunnerOptions {
    bool headless = false;
    int width = 1136;
    int height = 640;
    std::string scriptPath;
    std::string outDir;
    std::string writableDir;
    std::string contentServer;
    int openPack = 0;
    int openPicture = 0;
    bool skipUnseenFrames = false;
    // A picture to import as a page of My pages (headless: imported and
    // reported; in a window: the game opens at its preview).
    std::string importPage;
    bool help = false;
};

// False with a message in *error when the command line is not understood.
bool parseOptions(int argc, char** argv, RunnerOptions* options, std::string* error);
const char* usageText();
