/*
 * Hands the question of whether writes are kept to the installed committer, or answers yes through
 * answerStored when there is none; failures nobody waited for go to a separate listener.
 */
#include "engine/platform/StorageCommit.h"

#include <utility>

#include "engine/base/MainQueue.h"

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
        answerStored(std::move(done), true, std::string());
    }
}

void answerStored(StoredCallback done, bool stored, const std::string& reason) {
    // The closure holds its own copy of reason, as the caller's string may be gone when the queue
    // runs it.
    MainQueue::getInstance()->post([done = std::move(done), stored, reason] { done(stored, reason); });
}

void setStorageFailureListener(StorageFailureListener listener) {
    g_failureListener = std::move(listener);
}

void reportStorageFailure(const std::string& reason) {
    if (g_failureListener) g_failureListener(reason);
}

}  // namespace tin
