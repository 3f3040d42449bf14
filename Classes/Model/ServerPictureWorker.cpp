/*
 * Checks and stores pictures one at a time on a detached thread. check() queues a job and starts a
 * thread only if none is running; run() takes jobs until the queue is empty and then ends. Object
 * and thread share the State through a shared_ptr, so the thread can outlive the object.
 */
#include "Model/ServerPictureWorker.h"

#include <thread>

#include "Model/TNServerPicture.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

ServerPictureWorker::ServerPictureWorker() : m_state(std::make_shared<State>()) {}

ServerPictureWorker::~ServerPictureWorker() {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopped = true;
        dropped = m_state->jobs.size();
        m_state->jobs.clear();
    }
    // Queued jobs were counted by workStarted() but will never post a result, so their count is
    // taken back here.
    if (dropped) tin::MainQueue::getInstance()->workDropped(dropped);
}

void ServerPictureWorker::check(std::vector<char> body, std::string path, Done done, std::string version,
                                std::string compareWith) {
    tin::MainQueue::getInstance()->workStarted();
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->jobs.push_back(Job{std::move(body), std::move(path), std::move(done), std::move(version),
                                    std::move(compareWith)});
        // `running` changes under the same lock as the queue, here and in run(). So a job is never
        // left behind by a thread that is just ending, and two threads never run for one State.
        start = !m_state->running;
        m_state->running = true;
    }
    if (start) std::thread(run, m_state).detach();
}

void ServerPictureWorker::run(std::shared_ptr<State> state) {
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->stopped || state->jobs.empty()) {
                state->running = false;
                return;
            }
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
        }
        Result result = checkAndStore(job);
        Done done = std::move(job.done);
        // Posted even when `done` is empty, because each started job must be answered by one
        // result.
        tin::MainQueue::getInstance()->postResult([done, result] {
            if (done) done(result);
        });
    }
}

ServerPictureWorker::Result ServerPictureWorker::checkAndStore(const Job& job) {
    Result result;
    std::vector<unsigned char> png;
    if (!ServerPicture::accept(job.body, &png, &result.reason)) return result;
    // Keeps the last slash: "a/b/c.png" gives "a/b/". Without a slash, npos + 1 wraps to 0 and the
    // folder is "".
    const std::string folder = job.path.substr(0, job.path.rfind('/') + 1);
    tin::FileUtils* files = tin::FileUtils::getInstance();
    if (!files->isDirectoryExist(folder) && !files->createDirectories(folder)) {
        result.reason = "the folder " + folder + " cannot be made";
        return result;
    }
    if (!tin::writeFileAtomically(job.path, png.data(), png.size())) {
        result.reason = "it cannot be written to " + job.path;
        return result;
    }
    std::string record = job.version;
    if (!job.compareWith.empty()) {
        std::string old;
        // An old picture that cannot be read counts as reshaped. Version "7" is thus recorded as
        // "7 same" or "7 reshaped".
        const bool same = files->readFile(job.compareWith, &old) &&
                          ServerPicture::sameShape(std::vector<unsigned char>(old.begin(), old.end()), png);
        record += same ? " same" : " reshaped";
    }
    // The picture is written before its record; if the record fails, the picture is removed again
    // so that none stays without its version.
    if (!record.empty() && !tin::writeFileAtomically(job.path + ".version", record + "\n")) {
        files->removeFile(job.path);
        result.reason = "its version cannot be recorded";
        return result;
    }
    result.stored = true;
    return result;
}
