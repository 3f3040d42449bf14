#pragma once
// The registry of skeletal-animation data: files are registered (read and
// parsed) synchronously or in the background, and armatures are made from
// the data by name (Armature::create).
//
// A background registration reads and parses the file on the data loader
// thread and completes on the main loop (through MainQueue): the armatures
// become known, the file's sprite sheets are added to the sprite-frame
// cache, and the callback runs, always from a MainQueue drain, never inside
// the call that asked. Everything else is main-thread only.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace tin {

class ArmatureDataManager {
public:
    using LoadCallback = std::function<void(bool registered)>;

    static ArmatureDataManager* getInstance();

    // True when the file's armatures are registered (at once if they already
    // were); false, with a logged reason, when the file is missing or bad.
    bool addArmatureFileInfo(const std::string& file);
    // The same in the background; `done` (may be empty) runs on the main
    // loop. A file already registered completes at the next drain; one
    // already loading is not read twice.
    void addArmatureFileInfoAsync(const std::string& file, LoadCallback done = nullptr);
    // Forgets the file's armatures (armatures already made keep playing). A
    // background load of it still under way is dropped: its callbacks get
    // false.
    void removeArmatureFileInfo(const std::string& file);

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileRegistered(const std::string& file) const;
    // Background registrations requested and not yet completed.
    size_t getPendingCount() const { return m_pending.size(); }
    // Drops the background registrations not yet read (their callbacks never
    // run) and joins the loader thread; a later background registration
    // starts a new one. For the end of the game, while every thread can still
    // end normally.
    void stopLoader();

private:
    struct Job {
        std::string key;
        std::string path;
    };
    struct Pending {
        std::vector<LoadCallback> callbacks;
        bool cancelled = false;
    };

    ArmatureDataManager();
    static std::string keyFor(const std::string& file);
    bool registerData(const std::string& key, ArmatureFileData data);
    void complete(const std::string& key, bool parsed, ArmatureFileData data, const std::string& error);
    void loaderMain();
    void letLoaderGoAtExit();

    std::unordered_map<std::string, std::vector<std::string>> m_files;  // key -> armature names
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    std::unordered_map<std::string, Pending> m_pending;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    bool m_looping = false;  // the loader's loop runs (guarded by m_mutex)
    std::condition_variable m_loopEnded;
    std::thread m_loader;  // from the first background registration on
};

}  // namespace tin
