/*
 * Runs downloads against a byte budget that counts both what has arrived and what running
 * transfers may still bring. add queues a job and calls pump, which starts jobs while enough room
 * is left; start reserves the room, and the response callback swaps the reservation for the bytes
 * used. The sums hold only while m_received, m_reserved and m_running change in step.
 */
#include "Model/TNPackDownloads.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"

PackDownloadQueue::PackDownloadQueue(size_t maxBytes, size_t maxPacks)
    : m_maxBytes(maxBytes), m_maxPacks(maxPacks), m_self(std::make_shared<PackDownloadQueue*>(this)) {}

// Known keys are tested before the limit, so a full set still admits its own packs. Refusals are
// counted by call: the same refused key asked twice counts twice.
bool PackDownloadQueue::admitPack(long long key) {
    if (m_packs.count(key)) return true;
    if (m_packs.size() >= m_maxPacks) {
        ++m_refusedPacks;
        return false;
    }
    m_packs.insert(key);
    return true;
}

size_t PackDownloadQueue::takeRefusedPacks() {
    const size_t refused = m_refusedPacks;
    m_refusedPacks = 0;
    return refused;
}

void PackDownloadQueue::add(const std::string& tag, const std::string& url, Done done, bool urgent) {
    if (!m_known.insert(tag).second) return;
    Job job{tag, url, std::move(done)};
    if (urgent) {
        m_queue.push_front(std::move(job));
    } else {
        m_queue.push_back(std::move(job));
    }
    pump();
}

// With a budget of 16 MiB and a body limit of 4 MiB, four jobs reserve everything and the fifth
// waits. When one ends after 1 MiB, 1 + 12 are used and the next job starts with the 3 left.
void PackDownloadQueue::pump() {
    const size_t bodyLimit = tin::HttpClient::getInstance()->getMaxBodySize();
    while (!m_queue.empty()) {
        const size_t used = m_received + m_reserved;
        const size_t room = used < m_maxBytes ? m_maxBytes - used : 0;
        if (room < kMinRoom) break;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        start(std::move(job), std::min(room, bodyLimit));
    }
    // A running transfer may give back part of its reservation, and its callback pumps again, so
    // the queue is given up only when nothing runs.
    if (m_queue.empty() || m_running > 0) return;
    // Nothing running and no room: what is queued waits for the next launch.
    if (!m_limitLogged) {
        TIN_LOGW("ZK:",
                 "download limit of %zu bytes for this launch reached (%zu received): %zu downloads left "
                 "for the next launch",
                 m_maxBytes, m_received, m_queue.size());
    } else {
        TIN_LOGW("ZK:", "download limit reached: %zu more downloads left for the next launch",
                 m_queue.size());
    }
    m_limitLogged = true;
    m_queue.clear();
}

void PackDownloadQueue::start(Job job, size_t reserve) {
    m_reserved += reserve;
    ++m_running;
    tin::HttpRequest* request = tin::HttpRequest::create();
    request->setUrl(job.url);
    request->setTag(job.tag);
    request->setMaxBodySize(reserve);
    std::weak_ptr<PackDownloadQueue*> self = m_self;
    Done done = std::move(job.done);
    request->setResponseCallback([self, reserve, done](tin::HttpClient* client, tin::HttpResponse* response) {
        std::shared_ptr<PackDownloadQueue*> queue = self.lock();
        if (!queue) return;
        PackDownloadQueue* q = *queue;
        // The counters are settled before done runs, since done may call add, whose pump reads
        // them.
        q->m_reserved -= reserve;
        --q->m_running;
        // A body the server answered but that did not fit its reservation
        // (refused by its announced length before any of it came) uses the
        // whole reservation: the room left could not hold it either.
        const long code = response->getResponseCode();
        const bool overLimit = !response->isSucceed() && code >= 200 && code < 300;
        q->m_received += overLimit ? std::max(reserve, response->getResponseData().size())
                                   : response->getResponseData().size();
        if (done) done(client, response);
        if (self.lock()) q->pump();
    });
    tin::HttpClient::getInstance()->send(request);
}
