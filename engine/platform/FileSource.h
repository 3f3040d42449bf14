#pragma once
// Where FileUtils gets its bytes: every resolution of a name (does this
// candidate exist? is it a file or a folder?) and every whole-file read of
// the engine (layouts, armatures, property lists, images, fonts, sounds)
// goes through the installed source. Writes, folder listings and removals
// always use the real file system (the writable folder is a real folder on
// every platform).
//
// The folder back end (FolderFileSource) reads the file system and is the
// default. A runner whose shipped files are not plain files installs its own
// with FileUtils::setFileSource (for instance one reading the application
// package through the platform's asset API for paths below a root of its
// choosing, and passing every other path, such as the writable folder, on
// to a FolderFileSource).
//
// Paths handed to a source are the full paths FileUtils builds: the resource
// root or a search path joined with the name, or an absolute name as given.
// Every member may be called from any thread at once (the texture and
// armature loaders read on their own threads).
#include <memory>
#include <string>

namespace tin {

class FileSource {
public:
    enum class Kind { Missing, File, Directory };

    virtual ~FileSource() = default;

    // What is at `path`; Missing when nothing (or it cannot be asked). Logs nothing.
    virtual Kind kindOf(const std::string& path) const = 0;
    // The whole file into `contents`. False (contents empty, `reason` set
    // to a short explanation for the caller's log line) when it cannot be read.
    virtual bool read(const std::string& path, std::string* contents, std::string* reason) const = 0;
};

// The file system, through the C library (desktop, and any platform whose
// shipped files are plain files).
class FolderFileSource : public FileSource {
public:
    Kind kindOf(const std::string& path) const override;
    bool read(const std::string& path, std::string* contents, std::string* reason) const override;
};

}  // namespace tin
