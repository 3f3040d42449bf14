#include "engine/armature/ArmatureDataManager.h"

#include <chrono>
#include <cstdlib>

#include "engine/armature/ArmatureParser.h"
#include "engine/armature/ArmatureResources.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/base/ThreadPriority.h"
#include "engine/platform/FileUtils.h"

namespace tin {

namespace {
constexpr const char* kTag = "armature";
}

namespace {
ArmatureDataManager* s_manager = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    // Never destroyed: a destructor run at exit would join the loader, which
    // may by then wait for its own end (a thread attached to a Java VM that
    // is going down detaches from it at the thread's end). A game that ends
    // stops the loader itself (stopLoader); at exit it is only let go.
    static ArmatureDataManager* manager = s_manager = new ArmatureDataManager();
    return manager;
}

ArmatureDataManager::ArmatureDataManager() {
    // The queue (never destroyed) takes the loader's results to the end; the
    // files it reads must still be there when the exit handler below stops
    // it, so FileUtils is made first (and destroyed after the handler ran).
    MainQueue::getInstance();
    FileUtils::getInstance();
    std::atexit([] { s_manager->letLoaderGoAtExit(); });
}

// Exit: the loader reads no more files, and its loop has ended before this
// returns (bounded); its thread is left to end on its own, never joined.
void ArmatureDataManager::letLoaderGoAtExit() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();
    m_wake.notify_all();
    m_loopEnded.wait_for(lock, std::chrono::seconds(5), [this] { return !m_looping; });
    if (m_loader.joinable()) m_loader.detach();
}

void ArmatureDataManager::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        MainQueue::getInstance()->workDropped(m_jobs.size());
        for (const Job& job : m_jobs) m_pending.erase(job.key);
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_loader.joinable()) m_loader.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
}

// Different spellings of one file share an entry by resolving to the same path. A file that cannot
// be found is tracked under the name given.
std::string ArmatureDataManager::keyFor(const std::string& file) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    return full.empty() ? file : full;
}

bool ArmatureDataManager::isFileRegistered(const std::string& file) const {
    return m_files.count(keyFor(file)) > 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : it->second;
}

bool ArmatureDataManager::registerData(const std::string& key, ArmatureFileData data) {
    std::vector<std::string> names;
    for (auto& armature : data.armatures) {
        auto old = m_armatures.find(armature->name);
        // Loading the same file again replaces its armatures silently; only a takeover by another
        // file is logged. The latest registration wins, while armatures already created keep their
        // old data through their shared pointer.
        if (old != m_armatures.end() && old->second->file != armature->file) {
            TIN_LOGW(kTag, "armature \"%s\" of %s replaces the one of %s", armature->name.c_str(),
                     key.c_str(), old->second->file.c_str());
        }
        names.push_back(armature->name);
        m_armatures[armature->name] = armature;
    }
    m_files[key] = std::move(names);
    loadSpriteSheets(data);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    const std::string key = keyFor(file);
    // A file already registered counts as success and is not read again.
    if (m_files.count(key)) return true;
    std::string text;
    if (!FileUtils::getInstance()->readFile(key, &text)) {
        TIN_LOGE(kTag, "cannot read animation data %s", file.c_str());
        return false;
    }
    ArmatureFileData data;
    std::string error;
    if (!parseArmatureJson(text, key, &data, &error)) {
        TIN_LOGE(kTag, "animation data %s rejected: %s", file.c_str(), error.c_str());
        return false;
    }
    return registerData(key, std::move(data));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback done) {
    const std::string key = keyFor(file);
    if (m_files.count(key)) {
        if (done) MainQueue::getInstance()->post([done] { done(true); });
        return;
    }
    auto pending = m_pending.find(key);
    if (pending != m_pending.end() && !pending->second.cancelled) {
        if (done) pending->second.callbacks.push_back(std::move(done));
        return;
    }
    Pending& entry = m_pending[key];
    entry.cancelled = false;
    if (done) entry.callbacks.push_back(std::move(done));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        MainQueue::getInstance()->workStarted();
        m_jobs.push_back({key, key});
    }
    // Started with the first background load: a launch that registers its
    // first scene's data synchronously makes no thread for it (making one
    // waits while another thread opens a library).
    if (!m_loader.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_looping = true;
        }
        m_loader = std::thread([this] { loaderMain(); });
    }
    m_wake.notify_one();
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const std::string key = keyFor(file);
    auto pending = m_pending.find(key);
    // A job already handed to the loader is not called back. The mark makes complete() discard the
    // result and answer the callbacks with false.
    if (pending != m_pending.end()) pending->second.cancelled = true;
    auto it = m_files.find(key);
    if (it == m_files.end()) return;
    for (const std::string& name : it->second) {
        auto a = m_armatures.find(name);
        // Another file may have taken over the name since, and its armature must stay.
        if (a != m_armatures.end() && a->second->file == key) m_armatures.erase(a);
    }
    m_files.erase(it);
}

// Main loop: the loader's result for `key`.
void ArmatureDataManager::complete(const std::string& key, bool parsed, ArmatureFileData data,
                                   const std::string& error) {
    auto pending = m_pending.find(key);
    if (pending == m_pending.end()) return;
    std::vector<LoadCallback> callbacks = std::move(pending->second.callbacks);
    const bool cancelled = pending->second.cancelled;
    // The entry is gone and the callbacks are held locally before any of them runs, so a callback
    // may request or remove the same file again without disturbing this loop.
    m_pending.erase(pending);

    bool ok = false;
    if (cancelled) {
        TIN_LOGW(kTag, "animation data %s was removed before it finished loading", key.c_str());
    } else if (m_files.count(key)) {
        ok = true;  // registered meanwhile by a synchronous call
    } else if (!parsed) {
        TIN_LOGE(kTag, "animation data %s rejected: %s", key.c_str(), error.c_str());
    } else {
        ok = registerData(key, std::move(data));
    }
    for (auto& callback : callbacks) callback(ok);
}

void ArmatureDataManager::loaderMain() {
    lowerCurrentThreadPriority();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                m_looping = false;
                m_loopEnded.notify_all();
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::string text, error;
        auto data = std::make_shared<ArmatureFileData>();
        bool parsed = false;
        if (!FileUtils::getInstance()->readFile(job.path, &text)) {
            error = "cannot read the file";
        } else {
            parsed = parseArmatureJson(text, job.key, data.get(), &error);
        }
        std::string key = job.key;
        MainQueue::getInstance()->postResult(
            [this, key, parsed, data, error] { complete(key, parsed, std::move(*data), error); });
    }
}

}  // namespace tin
