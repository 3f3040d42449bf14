#pragma once
// Every file the game writes goes through here: the bytes are written to a
// temporary file in the destination's folder, flushed to disk, and renamed
// over the destination, so a crash or a full disk never leaves a torn file
// where a good one was.
#include <cstddef>
#include <functional>
#include <string>

namespace tin {

// False (with a logged reason) when any step fails; the destination is then
// untouched and the temporary file removed. The temporary file is
// "<path>.tmp-XXXXXX" (six letters or digits), locked (flock) by its writer
// until it is renamed into place. Each write first removes the temporary
// files of its folder that no writer holds: those a killed or crashed write
// left behind.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);
inline bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

// Removes the abandoned temporary files of `folder` (names of the form
// above, regular files, not locked by a writer); nothing else is touched.
void removeStaleTemporaryFiles(const std::string& folder);
// A storage back end that keeps a copy of the files elsewhere (the browser's
// IndexedDB) hears of every change: each file written here and each file or
// folder FileUtils removes. Called on the thread that made the change; one
// listener, set at start-up (nullptr removes it).
using StorageChangeListener = std::function<void(const std::string& path)>;
void setStorageChangeListener(StorageChangeListener listener);
void notifyStorageChanged(const std::string& path);

}  // namespace tin
