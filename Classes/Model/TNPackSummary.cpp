// How this launch's server downloads went: failures counted against the
// file (for the back-off), and one summary line once everything asked for
// has settled.
#include <ctime>

#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"

namespace {

int64_t systemClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t (*s_clock)() = systemClock;

}  // namespace

void PackManager::setClock(int64_t (*clock)()) {
    s_clock = clock ? clock : systemClock;
}

int64_t PackManager::now() {
    return s_clock();
}

std::string PackManager::pictureKey(int packId, int picture) {
    return "picture_" + std::to_string(packId) + "_" + std::to_string(picture);
}

std::string PackManager::logoKey(const std::string& logo) {
    return "logo_" + logo;
}

// An answer from the server counts against the file; no answer at all (no
// network, a time-out) or a body beyond what this launch had room for does not.
void PackManager::noteFailure(const std::string& key, tin::HttpResponse* response) {
    ++m_summary.failed;
    const long code = response->getResponseCode();
    if (code >= 300) m_backoff.failed(key, now());
}

std::string PackManager::whenAgain(const std::string& key) const {
    const int failures = m_backoff.failures(key);
    if (failures <= 1) return "at the next launch";
    const int64_t hours = DownloadBackoff::delayAfter(failures) / 3600;
    return "after " + std::to_string(failures) + " failures in a row, in " +
           (hours < 24 ? std::to_string(hours) + " hours" : std::to_string(hours / 24) + " days");
}

void PackManager::downloadsSettled() {
    if (!m_checkSettled || m_summaryLogged || m_checksPending > 0 || m_downloads.getWaitingCount() > 0)
        return;
    m_summaryLogged = true;
    TIN_LOGI(
        "ZK:", "server files this launch: %d stored, %d failed, %d put off after earlier failures, %zu bytes",
        m_summary.stored, m_summary.failed, m_summary.putOff, m_downloads.getReceivedBytes());
}
