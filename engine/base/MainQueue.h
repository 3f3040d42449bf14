#pragma once
// The thread-safe queue of functions to run on the main loop. Worker threads
// (segmentation, texture loader, armature loader, HTTP) post their results
// here; the Director drains it once per frame on the main-loop thread.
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

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_functions;
};

}  // namespace tin
