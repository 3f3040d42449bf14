#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileWriting.h"

namespace tin {

namespace {

std::mutex g_listenerMutex;
StorageChangeListener g_listener;

constexpr char kTempMarker[] = ".tmp-";
constexpr size_t kTempMarkerLength = sizeof kTempMarker - 1;
constexpr size_t kTempRandomLength = 6;  // mkstemp's XXXXXX

// Held while a temporary file is made and locked, and while a folder is
// swept, so a sweep never sees one of this process's files before its lock.
std::mutex& tempMutex() {
    static std::mutex mutex;
    return mutex;
}

// This process's temporary files from creation until renamed or removed
// (under tempMutex): a sweep leaves them alone whatever flock says, as
// where flock locks nothing (the browser's file system) it would
// otherwise take the file of a write still running on another thread.
std::set<std::string>& writing() {
    static std::set<std::string> paths;
    return paths;
}

void doneWriting(const std::string& path) {
    std::lock_guard<std::mutex> lock(tempMutex());
    writing().erase(path);
}

bool isTempName(const char* name) {
    const size_t length = std::strlen(name);
    if (length <= kTempMarkerLength + kTempRandomLength) return false;  // a name before the marker
    const char* marker = name + length - kTempRandomLength - kTempMarkerLength;
    if (std::strncmp(marker, kTempMarker, kTempMarkerLength) != 0) return false;
    for (const char* c = marker + kTempMarkerLength; *c; ++c) {
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) return false;
    }
    return true;
}

// A writer holds the lock on its temporary file until the file is renamed
// into place; a file of ours nobody holds was left by a writer that died.
void removeIfAbandoned(const std::string& path) {
    if (writing().count(path)) return;
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev && ::unlink(path.c_str()) == 0) {
        TIN_LOGI("file", "removed %s, left by a write that never finished", path.c_str());
    }
    ::close(fd);
}

}  // namespace

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void removeStaleTemporaryFiles(const std::string& folder) {
    std::lock_guard<std::mutex> lock(tempMutex());
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTempName(entry->d_name)) found.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& path : found) removeIfAbandoned(path);
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty()) {
        TIN_LOGE("file", "cannot write a file with an empty path");
        return false;
    }
    const std::string folder = folderOf(path);
    removeStaleTemporaryFiles(folder);
    std::string tmpl = path + kTempMarker + std::string(kTempRandomLength, 'X');
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(tempMutex());
        fd = ::mkostemp(&tmpl[0], O_CLOEXEC);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            writing().insert(tmpl);
        }
    }
    if (fd < 0) {
        TIN_LOGE("file", "cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size);
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // mkstemp makes the file 0600; written files are ordinary user files.
    ::fchmod(fd, 0644);
    // Renamed before it is closed: closing lets go of the lock that keeps
    // a sweep of the folder away from it.
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) ::unlink(tmpl.c_str());
    doneWriting(tmpl);
    if (::close(fd) != 0 && ok) {
        // The data went through fsync; a late close error changes nothing on disk.
        TIN_LOGW("file", "closing %s: %s", path.c_str(), std::strerror(errno));
    }
    if (!ok) {
        TIN_LOGE("file", "writing %s failed: %s", path.c_str(), std::strerror(err));
        return false;
    }
    syncFolder(folder);
    notifyStorageChanged(path);
    return true;
}

void setStorageChangeListener(StorageChangeListener listener) {
    std::lock_guard<std::mutex> lock(g_listenerMutex);
    g_listener = std::move(listener);
}

void notifyStorageChanged(const std::string& path) {
    StorageChangeListener listener;
    {
        std::lock_guard<std::mutex> lock(g_listenerMutex);
        listener = g_listener;
    }
    if (listener) listener(path);
}

}  // namespace tin
