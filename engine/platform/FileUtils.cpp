/*
 * Turns names into paths and carries out whole-file reads, writes and folder operations on them.
 * Lookups try each search path and then the resource root, asking the installed source what
 * exists; reads go to that same source, while folder work goes straight to the file system. One
 * mutex guards the shared settings, and methods copy what they need under it and do their file
 * work after releasing it. Successful removals and moves are reported through
 * notifyStorageChanged.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Plist.h"

namespace tin {

namespace {

const char* const kTag = "file";

// An empty folder stays empty. Adding a slash would turn "no folder" into the root of the file
// system.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Relative folders are taken against the working directory of this moment,
// so the folder stays the same wherever the process goes later; and the
// paths below it are then never mistaken for names to look up in the
// search paths.
std::string absoluteFolder(const std::string& dir) {
    // "" passes through unchanged, which lets setWritablePath("") clear the override. With the
    // working directory at /home/g, "save" becomes "/home/g/save/".
    if (dir.empty() || dir[0] == '/') return withTrailingSlash(dir);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) return withTrailingSlash(dir);
    return withTrailingSlash(absolute.string());
}

// Folder operations are on the real file system whatever the file source.
bool isDirectory(const std::string& path) {
    // stat follows symbolic links, so a link to a directory counts as a directory.
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The per-user data folder of the desktop.
std::string defaultWritablePath() {
    if (const char* env = std::getenv("TINTARO_WRITABLE"); env && *env) return absoluteFolder(env);
    // A variable that is set but empty is treated as unset. A relative XDG_DATA_HOME is passed
    // over and HOME is tried next, whereas a relative TINTARO_WRITABLE is made absolute.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return withTrailingSlash(xdg) + "tintaro/";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return withTrailingSlash(home) + ".local/share/tintaro/";
    return "/tmp/tintaro-" + std::to_string(::getuid()) + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setFileSource(std::shared_ptr<const FileSource> source) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_source = std::move(source);
}

std::shared_ptr<const FileSource> FileUtils::getFileSource() const {
    // Never destroyed: made at the first look-up, which can come after a
    // loader's exit handler was registered, it would otherwise go away at
    // exit before that handler has stopped a loader still reading files.
    static const auto* folder = new std::shared_ptr<const FileSource>(std::make_shared<FolderFileSource>());
    // The caller gets its own shared_ptr, so a source that setFileSource replaces meanwhile stays
    // alive until the reads using it are done.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_source ? m_source : *folder;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // Kept absolute so that the paths found below it stay valid whatever
    // the working directory becomes.
    std::string absolute = absoluteFolder(dir);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = absolute;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths) {
        std::string entry = withTrailingSlash(path);
        // Compared after the slash is added, so "hd" and "hd/" are one entry and the first
        // position is kept. The text alone is compared: a relative and an absolute spelling of one
        // folder remain two entries.
        if (std::find(m_searchPaths.begin(), m_searchPaths.end(), entry) == m_searchPaths.end()) {
            m_searchPaths.push_back(entry);
        }
    }
}

// With a/ and b/ in the list, adding b to the front gives b/, a/, while adding a at the back
// changes nothing. Only front can move an entry that is already there.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string entry = withTrailingSlash(path);
    auto found = std::find(m_searchPaths.begin(), m_searchPaths.end(), entry);
    if (front) {
        if (found != m_searchPaths.end()) m_searchPaths.erase(found);
        m_searchPaths.insert(m_searchPaths.begin(), entry);
    } else if (found == m_searchPaths.end()) {
        m_searchPaths.push_back(entry);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// An empty path is Missing without asking the source. The existence tests rely on this, because
// resolve returns "" when it finds nothing.
FileSource::Kind FileUtils::kindOf(const std::string& path) const {
    return path.empty() ? FileSource::Kind::Missing : getFileSource()->kindOf(path);
}

std::string FileUtils::resolve(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return kindOf(filename) != FileSource::Kind::Missing ? filename : "";
    std::vector<std::string> folders;
    std::string root;
    // Fetched before the lock below is taken: getFileSource locks the same mutex, which is not
    // recursive, so calling it inside that block would deadlock.
    std::shared_ptr<const FileSource> source = getFileSource();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        folders = m_searchPaths;
        root = m_resourceRoot;
    }
    for (std::string& folder : folders) {
        // With root "/res/" and search path "hd/", "a.png" is tried as "/res/hd/a.png" and then
        // "/res/a.png". An empty search path becomes the root itself.
        if (!isAbsolutePath(folder)) folder = root + folder;
    }
    folders.push_back(root);
    for (const std::string& folder : folders) {
        std::string candidate = folder + filename;
        if (source->kindOf(candidate) != FileSource::Kind::Missing) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        TIN_LOGW(kTag, "fullPathForFilename: empty file name");
        return "";
    }
    // No existence check here, unlike resolve, which gives "" for a missing absolute path. A
    // missing absolute file is therefore noticed only when readFile asks the source for it.
    if (isAbsolutePath(filename)) return filename;
    std::string found = resolve(filename);
    if (found.empty()) {
        TIN_LOGW(kTag, "fullPathForFilename: \"%s\" is in no search path nor the resource root \"%s\"",
                 filename.c_str(), getResourceRoot().c_str());
    }
    return found;
}

// resolve stops at the first match of any kind. A directory of this name in an earlier search path
// therefore gives false, even if a later path holds a file.
bool FileUtils::isFileExist(const std::string& filename) const {
    return kindOf(resolve(filename)) == FileSource::Kind::File;
}

bool FileUtils::isDirectoryExist(const std::string& dirname) const {
    return kindOf(resolve(dirname)) == FileSource::Kind::Directory;
}

bool FileUtils::readFile(const std::string& filename, std::string* contents) const {
    // Cleared first, so a failed lookup cannot leave old text behind. getStringFromFile and
    // getDataFromFile ignore the result and depend on empty contents after a failure.
    contents->clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::string reason;
    if (!getFileSource()->read(path, contents, &reason)) {
        TIN_LOGW(kTag, "cannot read \"%s\": %s", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    readFile(filename, &contents);
    return contents;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    readFile(filename, &contents);
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& path) const {
    return writeFileAtomically(path, contents);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeFileAtomically(path, data.data(), data.size());
}

bool FileUtils::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) != 0) {
        TIN_LOGW(kTag, "cannot remove \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    notifyStorageChanged(path);
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        TIN_LOGW(kTag, "createDirectory: empty path");
        return false;
    }
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // Saved at once because the stat inside isDirectory may overwrite errno before it is logged.
    // EEXIST alone is not enough for success, since a plain file can hold the name.
    int err = errno;
    if (err == EEXIST && isDirectory(path)) return true;
    TIN_LOGW(kTag, "cannot create directory \"%s\": %s", path.c_str(), std::strerror(err));
    return false;
}

bool FileUtils::createDirectories(const std::string& path) const {
    if (path.empty()) {
        TIN_LOGW(kTag, "createDirectories: empty path");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by what is there afterwards and not by ec, so a directory that another
    // thread or process made in the meantime counts too.
    if (isDirectory(path)) return true;
    TIN_LOGW(kTag, "cannot create directories \"%s\": %s", path.c_str(),
             ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    uintmax_t removed = std::filesystem::remove_all(path, ec);
    // On an error remove_all returns the largest uintmax_t, so this also notifies when the removal
    // stopped partway. A path that does not exist gives 0 and no error: true is returned without a
    // notification.
    if (removed > 0) notifyStorageChanged(path);
    if (ec) {
        TIN_LOGW(kTag, "cannot remove directory \"%s\": %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::renamePath(const std::string& from, const std::string& to) const {
    // rename(2) would silently replace an empty directory, so any directory at the destination is
    // refused first. A plain file there is not refused and is replaced when a file is moved onto
    // it.
    if (isDirectory(to)) {
        TIN_LOGW(kTag, "cannot move \"%s\": \"%s\" is already there", from.c_str(), to.c_str());
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        TIN_LOGW(kTag, "cannot move \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), std::strerror(errno));
        return false;
    }
    notifyStorageChanged(from);
    notifyStorageChanged(to);
    return true;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads keep failures from throwing, and ec is tested before the iterator
    // is used again. The order of directory entries is unspecified, hence the sort below.
    for (std::filesystem::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) TIN_LOGW(kTag, "cannot list \"%s\": %s", dirPath.c_str(), ec.message().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // Held only for the copy. The directory check and creation can be slow and need no shared
        // state.
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_writableOverride;
    }
    if (path.empty()) path = defaultWritablePath();
    if (!isDirectory(path)) createDirectories(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Worked out before locking, so the file system is not queried while other threads wait for
    // the mutex.
    std::string absolute = absoluteFolder(dir);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writableOverride = absolute;
}

}  // namespace tin
