/*
 * Answers lookups and reads straight from the file system: stat sorts a path into file, directory
 * or missing, and read accepts only what that test calls a regular file.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/FileSource.h"

namespace tin {

FileSource::Kind FolderFileSource::kindOf(const std::string& path) const {
    struct stat st;
    // stat follows symbolic links, so a link counts as its target and a dangling one as missing.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISDIR(st.st_mode)) return Kind::Directory;
    // A device or a socket is there, but it is neither a file nor a folder to us.
    return Kind::Missing;
}

bool FolderFileSource::read(const std::string& path, std::string* contents, std::string* reason) const {
    // Cleared first so that a refused read cannot leave earlier bytes behind.
    contents->clear();
    if (kindOf(path) != Kind::File) {
        *reason = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *reason = std::strerror(errno);
        return false;
    }
    contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *reason = "the read failed";
        contents->clear();
        return false;
    }
    return true;
}

}  // namespace tin
