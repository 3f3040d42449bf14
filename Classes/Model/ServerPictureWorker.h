#pragma once
// Downloaded pictures of server packs are checked (header, decode, fit into
// the local pictures' size) and stored on a worker thread, one after the
// other: a server that sends pictures slow to decode costs the main loop no
// frame, and at most one picture is being decoded at a time. Results come
// back on the main-loop thread through the main queue (counted as started
// work there, so a stepped runner waits for them).
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ServerPictureWorker {
public:
    struct Result {
        bool stored = false;
        std::string reason;  // why the body was refused or not stored
    };
    using Done = std::function<void(const Result& result)>;

    ServerPictureWorker();
    // Pictures still queued are dropped; the one being checked finishes and
    // its result is delivered (callers hold themselves weakly in `done`).
    ~ServerPictureWorker();
    ServerPictureWorker(const ServerPictureWorker&) = delete;
    ServerPictureWorker& operator=(const ServerPictureWorker&) = delete;

    // Checks `body` and, when it is accepted, writes the picture to `path`
    // atomically (creating its folder). With a `version`, "<path>.version"
    // records it; with `compareWith` (the stored picture this one replaces)
    // the record also says whether the outlines kept their shape ("same")
    // or not ("reshaped"). `done` runs on the main-loop thread.
    void check(std::vector<char> body, std::string path, Done done, std::string version = std::string(),
               std::string compareWith = std::string());

private:
    struct Job {
        std::vector<char> body;
        std::string path;
        Done done;
        std::string version;
        std::string compareWith;
    };
    struct State {
        std::mutex mutex;
        std::deque<Job> jobs;
        bool running = false;
        bool stopped = false;
    };
    static void run(std::shared_ptr<State> state);
    static Result checkAndStore(const Job& job);

    std::shared_ptr<State> m_state;
};
