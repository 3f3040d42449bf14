#pragma once
// Whether what the game has written is kept for good. On a device a file is
// on disk once its atomic write returns. Where the platform keeps its own
// copy of the writable folder and stores it later (the browser's IndexedDB,
// which may refuse it when the site's quota is full), the platform answers
// once its copy is committed or has failed, and reports failures of stores
// that no one waited for. Main-loop thread only.
#include <functional>
#include <string>

namespace tin {

// `stored` false comes with a reason for the log.
using StoredCallback = std::function<void(bool stored, const std::string& reason)>;
// The platform's side: calls `done` once every write made before the call
// is committed (or could not be).
using StorageCommitter = std::function<void(StoredCallback done)>;
void setStorageCommitter(StorageCommitter committer);

// Calls `done` once everything written so far is kept: at the next frame
// (stored) when no committer is set, later otherwise.
void whenStored(StoredCallback done);
// How a committer answers: `done` runs at the start of the next frame (the
// main loop's queue), whenever the answer came, so that a stepped runner
// whose platform answers between two frames (the browser's) draws the same
// frames as one that answers at once. Any thread.
void answerStored(StoredCallback done, bool stored, const std::string& reason);

// Hears the failures to store the writable folder that no whenStored
// caller was told of (a save made when the child left a picture), with the
// platform's reason (nullptr: none).
using StorageFailureListener = std::function<void(const std::string& reason)>;
void setStorageFailureListener(StorageFailureListener listener);
void reportStorageFailure(const std::string& reason);

}  // namespace tin
