#include "PageStorage.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <map>
#include <utility>

#include "DesktopDeviceServices.h"
#include "DesktopToastView.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/StorageCommit.h"

namespace {

// Waiting for the page's script to say the folder is stored (main thread).
std::map<int, tin::StoredCallback> g_waiting;
int g_nextWait = 1;

}  // namespace

EM_JS(void, tin_page_when_stored, (int id), { Module.tinWhenStored(id); });

const char* pageWritableFolder() {
    return "/tintaro";
}

void syncStorageAfterEveryChange() {
    tin::setStorageChangeListener([](const std::string& path) {
        const std::string root = std::string(pageWritableFolder()) + "/";
        if (path.compare(0, root.size(), root) != 0) return;
        // Writes also happen on worker threads; the file system and
        // IndexedDB belong to the page's main thread. The page's script
        // folds syncs asked for while one runs into one more. On the main
        // thread this runs at once, so a whenStored after a write there
        // waits for a store that holds it.
        MAIN_THREAD_ASYNC_EM_ASM({ Module.tinSyncStorage(); });
    });
    tin::setStorageCommitter([](tin::StoredCallback done) {
        const int id = g_nextWait++;
        g_waiting[id] = std::move(done);
        tin_page_when_stored(id);
    });
    // A save nobody waits for (the progress, as the child leaves a picture)
    // that was not kept: the parent sees the toast with its sign.
    tin::setStorageFailureListener([](const std::string&) {
        tin::DesktopDeviceServices::showToast(tin::DesktopToastView::kNotSavedMessage);
    });
}

extern "C" {

// The page's script: the changes made before tin_page_when_stored(id) are
// stored (1) or could not be (0, with the reason).
EMSCRIPTEN_KEEPALIVE void tin_web_stored(int id, int stored, const char* reason) {
    auto it = g_waiting.find(id);
    if (it == g_waiting.end()) return;
    tin::StoredCallback done = std::move(it->second);
    g_waiting.erase(it);
    tin::answerStored(std::move(done), stored != 0, reason ? reason : "");
}

// The page's script: a store that no one waited for failed (the page has
// logged the reason and tries again).
EMSCRIPTEN_KEEPALIVE void tin_web_storage_failed(const char* reason) {
    tin::reportStorageFailure(reason ? reason : "");
}

}  // extern "C"
