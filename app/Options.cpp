/*
 * Reads the command line in one pass from left to right, then checks the options against each
 * other. The loop stores each value as it meets it and stops with a message in *error at the first
 * word it cannot use. Rules about combinations wait until the loop is done, so the order in which
 * options are given does not matter to them. After a failure the options already read stay in *o,
 * so go by the return value.
 */
#include "Options.h"

#include <cstdlib>
#include <cstring>

namespace {

// Takes the whole text or nothing: the end pointer must have moved and must stand on the
// terminator, so "", "x" and "12px" are refused. A number too big for long comes back from strtol
// clamped to its limit, which the ranges used here turn away. *out is written only on success.
bool parseInt(const char* text, int minValue, int maxValue, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < minValue || v > maxValue) return false;
    *out = static_cast<int>(v);
    return true;
}

// Splits at the first 'x': "1136x640" gives 1136 and 640, while "800x600x2" leaves "600x2" for the
// height and is refused. A bad height can leave *w already changed.
bool parseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseInt(text.substr(0, x).c_str(), 16, 16384, w) &&
           parseInt(text.substr(x + 1).c_str(), 16, 16384, h);
}

}  // namespace

const char* usageText() {
    return "usage: tintaro [--size WxH] [--writable DIR] [--content-server URL] [--open PACK PICTURE]\n"
           "       tintaro --headless --script FILE --out DIR [--size WxH] [--writable DIR] ...\n"
           "       tintaro --import-page FILE [--writable DIR] [--headless]\n"
           "  --size WxH            window (or headless framebuffer) size in pixels, default 1136x640\n"
           "  --headless            no window: EGL, fixed 1/60 s frames, plays --script\n"
           "  --script FILE         touch script to play (see docs/scripting.md)\n"
           "  --out DIR             where the script's shots are written\n"
           "  --skip-unseen-frames  run the frames no shot reads without drawing the screen\n"
           "  --writable DIR        the game's writable folder (progress, settings)\n"
           "  --content-server URL  base address of the content server\n"
           "  --open PACK PICTURE   open that picture at launch\n"
           "  --import-page FILE    import a picture into My pages (headless, or without a display:\n"
           "                        prints the page's path and its region count)\n";
}

bool parseOptions(int argc, char** argv, RunnerOptions* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Checks that `count` more words follow without moving i: with argc 3 and --open at 1, 1 +
        // 2 < 3 fails. What those words look like is not examined, so "--out --headless" takes
        // "--headless" as the folder.
        auto value = [&](int count) -> bool {
            if (i + count < argc) return true;
            *error = arg + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            o->help = true;
        } else if (arg == "--headless") {
            o->headless = true;
        } else if (arg == "--size") {
            if (!value(1)) return false;
            // ++i steps onto the value, so the message below quotes it and the loop's own ++i goes
            // on to the next option.
            if (!parseSize(argv[++i], &o->width, &o->height)) {
                *error = std::string("--size wants WxH (16..16384 each), got '") + argv[i] + "'";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(1)) return false;
            o->scriptPath = argv[++i];
        } else if (arg == "--out") {
            if (!value(1)) return false;
            o->outDir = argv[++i];
        } else if (arg == "--skip-unseen-frames") {
            o->skipUnseenFrames = true;
        } else if (arg == "--writable") {
            if (!value(1)) return false;
            o->writableDir = argv[++i];
            if (o->writableDir.empty()) {
                // Else the game would quietly write to the per-user folder instead.
                *error = "--writable needs a folder, got ''";
                return false;
            }
        } else if (arg == "--content-server") {
            if (!value(1)) return false;
            o->contentServer = argv[++i];
        } else if (arg == "--import-page") {
            if (!value(1)) return false;
            o->importPage = argv[++i];
            if (o->importPage.empty()) {
                *error = "--import-page needs a file, got ''";
                return false;
            }
        } else if (arg == "--open") {
            if (!value(2)) return false;
            // Here i stays on the option, since the message quotes both words; they are stepped
            // over only once both are accepted.
            if (!parseInt(argv[i + 1], 1, 1000000, &o->openPack) ||
                !parseInt(argv[i + 2], 1, 1000000, &o->openPicture)) {
                *error = std::string("--open wants two positive numbers, got '") + argv[i + 1] + " " +
                         argv[i + 2] + "'";
                return false;
            }
            i += 2;
        } else {
            *error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // openPack > 0 means --open was given: the default is 0 and the parser accepts nothing below
    // 1.
    if (!o->importPage.empty() && (!o->scriptPath.empty() || !o->outDir.empty() || o->openPack > 0)) {
        *error = "--import-page goes without --script, --out and --open";
        return false;
    }
    // An import is exempt because it plays no script and writes no shots.
    if (o->headless && o->importPage.empty() && (o->scriptPath.empty() || o->outDir.empty())) {
        *error = "--headless needs --script FILE and --out DIR";
        return false;
    }
    if (!o->headless && (!o->scriptPath.empty() || !o->outDir.empty())) {
        *error = "--script and --out only work with --headless";
        return false;
    }
    if (!o->headless && o->skipUnseenFrames) {
        *error = "--skip-unseen-frames only works with --headless";
        return false;
    }
    return true;
}
