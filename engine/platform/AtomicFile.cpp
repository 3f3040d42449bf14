#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace tin {

namespace {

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

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty()) {
        TIN_LOGE("file", "cannot write a file with an empty path");
        return false;
    }
    std::string tmpl = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(&tmpl[0]);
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
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        TIN_LOGE("file", "writing %s failed: %s", path.c_str(), std::strerror(err));
        ::unlink(tmpl.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace tin
