#pragma once
// Where files are found and written: the ordered resource search paths, the
// writable directory, whole-file reads and XML property lists.
//
// Relative names are looked up in each search path in order and finally in
// the resource root itself; absolute paths are used as they are. Lookups
// and reads go through the installed FileSource (the file system unless the
// runner installed another). Every member is safe to call from any thread
// (the texture loader reads files on its own thread); the configuration
// setters are meant for start-up.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/FileSource.h"

namespace tin {

class FileUtils {
public:
    static FileUtils* getInstance();

    // --- where bytes come from -------------------------------------------
    // Replaces the source of every lookup and read; nullptr goes back to the
    // file system. Meant for start-up, before anything is read.
    void setFileSource(std::shared_ptr<const FileSource> source);
    std::shared_ptr<const FileSource> getFileSource() const;

    // --- search paths -------------------------------------------------
    // The folder the shipped assets live in (the runner sets it at start-up).
    // Relative search paths are taken relative to it; it is searched last.
    void setResourceRoot(const std::string& dir);
    std::string getResourceRoot() const;
    // Replaces the search paths. Relative entries are below the resource
    // root, absolute ones are used as they are; a trailing "/" is added.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends one search path (nothing happens when it is already there) or,
    // with front, puts it first (moving it when it was there).
    void addSearchPath(const std::string& path, bool front = false);
    // The search paths as given (normalised with a trailing "/").
    std::vector<std::string> getSearchPaths() const;

    // Absolute paths come back unchanged. A relative name is looked up in the
    // search paths in order, then in the resource root; the first existing
    // entry wins. "" (with a logged reason) when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);

    // Existence tests resolve relative names through the search paths and
    // log nothing when the answer is no.
    bool isFileExist(const std::string& filename) const;      // a regular file
    bool isDirectoryExist(const std::string& dirname) const;  // a directory

    // --- whole-file reads (names resolved as above) -------------------
    // False with a logged reason when the file is missing or unreadable; an
    // empty file reads as true with empty contents.
    bool readFile(const std::string& filename, std::string* contents) const;
    // "" when the file is missing (logged); use readFile to tell an empty file apart.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // --- writes and folders (paths used as given, not searched) -------
    // Written atomically (temporary file in the same folder, then rename).
    bool writeStringToFile(const std::string& contents, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    // True when the file was removed; false (logged) when it was missing or could not be.
    bool removeFile(const std::string& path) const;
    // Creates the last component only (the parent must exist). True when the
    // directory was created or already existed.
    bool createDirectory(const std::string& path) const;
    // Creates every missing component. True when the directory exists afterwards.
    bool createDirectories(const std::string& path) const;
    // Removes a directory and everything below it. True when nothing is left.
    bool removeDirectory(const std::string& path) const;
    // Moves a file or a whole directory within one file system (rename(2));
    // an existing destination directory is refused. False (logged) on failure.
    bool renamePath(const std::string& from, const std::string& to) const;
    // Names (not paths) of the entries of a directory, sorted; empty when it cannot be read.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // --- writable directory --------------------------------------------
    // The folder the game writes to, absolute, ending with "/", created on
    // demand. In order: the folder given to setWritablePath (the runner's
    // --writable), the environment variable TINTARO_WRITABLE, the per-user
    // data folder ($XDG_DATA_HOME/tintaro/ or ~/.local/share/tintaro/).
    std::string getWritablePath() const;
    // A relative folder is made absolute against the working directory of
    // the call. "" goes back to the environment / per-user default.
    void setWritablePath(const std::string& dir);

    // --- XML property lists --------------------------------------------
    // dict, array, string, integer, real, true/false; date and data read as
    // their text. A missing, malformed or differently rooted file gives an
    // empty container and a logged reason. Names are resolved as above.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // Written atomically; false (logged) on failure, the old file then kept.
    bool writeToFile(const ValueMap& dict, const std::string& path) const;
    bool writeValueMapToFile(const ValueMap& dict, const std::string& path) const {
        return writeToFile(dict, path);
    }
    bool writeValueVectorToFile(const ValueVector& array, const std::string& path) const;

private:
    FileUtils() = default;
    // The first existing candidate for a relative name, or "".
    std::string resolve(const std::string& filename) const;
    FileSource::Kind kindOf(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writableOverride;
    std::shared_ptr<const FileSource> m_source;
};

}  // namespace tin
