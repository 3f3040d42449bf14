/*
 * Imports one picture as a page from the command line, in three stages: read the file, prepare the
 * page, store it. The first stage that fails ends the run with its reason on stderr and exit code
 * 1, so nothing is stored unless the preparation succeeded.
 */
#include "ImportPageCommand.h"

#include <cstdio>
#include <cstdlib>

#include "Model/MyPagesStore.h"
#include "Model/PageImportWork.h"
#include "Model/TNPackManager.h"
#include "engine/platform/FileUtils.h"

namespace {

int refuse(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "tintaro: %s not imported: %s\n", file.c_str(), reason.c_str());
    return 1;
}

}  // namespace

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value && *value) return true;
    }
    return false;
}

int runImportPage(const RunnerOptions& options) {
    const std::string& file = options.importPage;
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!PageImportWork::readFile(file, &bytes, &reason)) return refuse(file, reason);
    const PageImportWork::Result page = PageImportWork::prepare(bytes);
    if (!page.ok) return refuse(file, page.reason);
    // The folder the game's PackManager keeps My pages in, without starting the game.
    const std::string folder = tin::FileUtils::getInstance()->getWritablePath() + PackManager::kPacksFolder +
                               "/" + MyPagesStore::kFolder + "/";
    const MyPagesStore::Stored stored = MyPagesStore(folder).store(page.png);
    if (!stored.ok) return refuse(file, stored.reason);
    // The stored path has the first line of stdout to itself, so a calling script can pick it out.
    std::printf("%s\n%d regions\n", stored.path.c_str(), page.regionCount);
    return 0;
}
