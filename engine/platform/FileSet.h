#pragma once
// Several files of one folder written as one unit (a picture's progress, its
// thumbnail and its undo history): after a crash, a kill or a full disk, a
// reader that settles the set first finds all of the files of one write,
// never some of one write and some of the one before.
//
// A write puts each new file beside its destination as "<file>.pending"
// (written and flushed), then writes the set's journal atomically, which
// commits the change, then renames the pending files into place, removes
// the files the write drops, and removes the journal. Settling finishes a
// committed change a kill interrupted (its journal is there) or throws away
// the pending files of one that never committed (there is no journal).
// One writer per set at a time; every call settles the set first.
#include <cstddef>
#include <string>
#include <vector>

namespace tin {

struct FileSetEntry {
    std::string path;  // absolute, in the journal's folder
    const void* data = nullptr;
    size_t size = 0;
    bool remove = false;  // the write drops this file (data unused)
};

// False (with a logged reason) when the change could not be committed: the
// set's files are then as they were before.
bool writeFileSet(const std::string& journal, const std::vector<FileSetEntry>& entries);
// `paths` are every file the set may hold, in the journal's folder.
void settleFileSet(const std::string& journal, const std::vector<std::string>& paths);

}  // namespace tin
