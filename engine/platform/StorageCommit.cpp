#include "engine/platform/StorageCommit.h"

#include <utility>

namespace tin {

namespace {

StorageCommitter g_committer;
StorageFailureListener g_failureListener;

}  // namespace

void setStorageCommitter(StorageCommitter committer) {
    g_committer = std::move(committer);
}

void whenStored(StoredCallback done) {
    if (!done) return;
    if (g_committer) {
        g_committer(std::move(done));
    } else {
        done(true, std::string());
    }
}

void setStorageFailureListener(StorageFailureListener listener) {
    g_failureListener = std::move(listener);
}

void reportStorageFailure(const std::string& reason) {
    if (g_failureListener) g_failureListener(reason);
}

}  // namespace tin
