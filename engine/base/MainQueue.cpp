#include "engine/base/MainQueue.h"

namespace tin {

MainQueue* MainQueue::getInstance() {
    static MainQueue queue;
    return &queue;
}

void MainQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_functions.push_back(std::move(fn));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_functions);
    }
    for (auto& fn : batch) fn();
}

size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_functions.size();
}

}  // namespace tin
