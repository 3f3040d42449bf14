#include "PageStorage.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include "engine/platform/AtomicFile.h"

const char* pageWritableFolder() {
    return "/tintaro";
}

void syncStorageAfterEveryChange() {
    tin::setStorageChangeListener([](const std::string& path) {
        const std::string root = std::string(pageWritableFolder()) + "/";
        if (path.compare(0, root.size(), root) != 0) return;
        // Writes also happen on worker threads; the file system and
        // IndexedDB belong to the page's main thread. The page's script
        // folds syncs asked for while one runs into one more.
        MAIN_THREAD_ASYNC_EM_ASM({ Module.tinSyncStorage(); });
    });
}
