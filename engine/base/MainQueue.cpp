/*
 * Carries functions from worker threads to the main loop and counts the work that is still to
 * deliver a result. Workers announce a job with workStarted and close it with postResult or
 * workDropped, while the main thread can block in waitForWork and then run the results with drain.
 * One mutex guards both the queue and the count.
 */
#include "engine/base/MainQueue.h"

#include <chrono>

#include "engine/base/Log.h"

namespace tin {

MainQueue* MainQueue::getInstance() {
    // Never destroyed: a detached worker (a segmentation still running when
    // the program ends) may post its result while exit handlers run.
    static MainQueue* queue = new MainQueue();
    return queue;
}

void MainQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_functions.push_back(std::move(fn));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole batch lets the functions run without the lock, so they can post again
        // without deadlock.
        batch.swap(m_functions);
    }
    for (auto& fn : batch) fn();
}

void MainQueue::workStarted() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_outstanding;
}

void MainQueue::postResult(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_functions.push_back(std::move(fn));
        // Lowered under the same lock as the push, so once waitForWork sees zero the result is
        // already queued.
        if (m_outstanding > 0) --m_outstanding;
    }
    m_workDone.notify_all();
}

void MainQueue::workDropped(size_t count) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Clamped because the count is unsigned: dropping 5 with 2 outstanding gives 0 instead of
        // wrapping around.
        m_outstanding -= count < m_outstanding ? count : m_outstanding;
    }
    m_workDone.notify_all();
}

bool MainQueue::waitForWork(double seconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_workDone.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return m_outstanding == 0; }))
        return true;
    TIN_LOGW("main", "%zu piece(s) of worker work still running after %.0f s; the frame goes on",
             m_outstanding, seconds);
    return false;
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_functions.size();
}

}  // namespace tin
