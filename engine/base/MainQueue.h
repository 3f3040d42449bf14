#pragma once
// The thread-safe queue of functions to run on the main loop. Worker threads
// (segmentation, texture loader, armature loader, HTTP) post their results
// here; the Director drains it once per frame on the main-loop thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tin {

class MainQueue {
public:
    static MainQueue* getInstance();
    // Any thread.
    void post(std::function<void()> fn);
    // Main thread: runs everything posted so far, in order of posting.
    // Functions posted while draining run at the next drain.
    void drain();
    size_t pending() const;

    // Work a worker thread has taken on and will post a result for: a
    // runner that steps its frames waits for it (waitForWork), so the frame
    // a result reaches does not depend on the machine's speed and the same
    // script draws the same frames everywhere. Any thread.
    void workStarted();
    // Posts the result of started work and counts the work done, at once.
    void postResult(std::function<void()> fn);
    // Started work that will post nothing (a loader stopped with jobs queued).
    void workDropped(size_t count);
    // Blocks until no started work is outstanding; false (logged) when
    // `seconds` passed first.
    bool waitForWork(double seconds);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_workDone;
    std::vector<std::function<void()>> m_functions;
    size_t m_outstanding = 0;
};

}  // namespace tin
