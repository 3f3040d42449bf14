/*
 * Replaces, adds or drops a group of files so that one journal decides whether the whole change
 * happened. writeFileSet first calls settleFileSet to clear up after earlier calls, then prepares
 * the pending files, writes the journal and hands the work to carryOut. settleFileSet reaches the
 * same carryOut from a journal found on disk, so an interrupted change and a fresh one finish
 * along one path. No state is held in memory between calls: the journal and the pending files are
 * the whole record.
 */
#include "engine/platform/FileSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileWriting.h"

namespace tin {

namespace {

constexpr const char* kJournalHeader = "tintaro file set 1";
constexpr const char* kPendingSuffix = ".pending";
// A journal lists a handful of names; anything larger is not one of ours.
constexpr std::streamsize kLargestJournal = 64 * 1024;

// Journals store bare names, and this is how they are matched to full paths again: "/save/a.png"
// gives "a.png", while a path without a slash comes back whole.
std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pendingOf(const std::string& path) {
    return path + kPendingSuffix;
}

// lstat looks at the entry itself, so a dangling symbolic link still counts as present. A failed
// lstat for any reason reads as absent.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Written and flushed, but not in place: only the journal makes it count.
bool writePending(const FileSetEntry& entry) {
    const std::string pending = pendingOf(entry.path);
    const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        TIN_LOGE("file", "cannot create %s: %s", pending.c_str(), std::strerror(errno));
        return false;
    }
    // The fsync must succeed before the journal may be written, or a committed change could later
    // move a file into place whose bytes never reached the disk.
    bool ok = writeAll(fd, static_cast<const char*>(entry.data), entry.size) && ::fsync(fd) == 0;
    const int err = errno;
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        TIN_LOGE("file", "writing %s failed: %s", pending.c_str(), std::strerror(err));
        ::unlink(pending.c_str());
    }
    return ok;
}

// Covers every entry, including those never written and those marked remove. Unlinking a file that
// is not there merely fails, and the result is not looked at.
void removePendings(const std::vector<FileSetEntry>& entries) {
    for (const FileSetEntry& entry : entries) ::unlink(pendingOf(entry.path).c_str());
}

struct JournalLine {
    bool remove = false;
    std::string name;
};

// False when the journal is not one this code wrote (damaged on the card).
bool readJournal(const std::string& journal, std::vector<JournalLine>* lines) {
    std::ifstream in(journal, std::ios::binary);
    if (!in) return false;
    // One byte more than the limit is asked for, so size is judged by what arrives: 65536 bytes
    // pass, 65537 are refused. A short read is normal here, which is why gcount is used and not
    // the stream state.
    std::string text(static_cast<size_t>(kLargestJournal) + 1, '\0');
    in.read(&text[0], kLargestJournal + 1);
    if (in.gcount() > kLargestJournal) return false;
    text.resize(static_cast<size_t>(in.gcount()));
    std::istringstream rows(text);
    std::string row;
    if (!std::getline(rows, row) || row != kJournalHeader) return false;
    while (std::getline(rows, row)) {
        JournalLine line;
        if (row.compare(0, 4, "put ") == 0) {
            line.name = row.substr(4);
        } else if (row.compare(0, 7, "remove ") == 0) {
            line.remove = true;
            line.name = row.substr(7);
        } else {
            return false;
        }
        // A slash is refused so that a journal can only name entries directly in its folder. On
        // failure the lines gathered so far stay in the vector, so callers must use it only after
        // true.
        if (line.name.empty() || line.name.find('/') != std::string::npos) return false;
        lines->push_back(line);
    }
    return true;
}

// The format readJournal parses: the header, then one row per entry, such as "put a.png" or
// "remove b.png". Both sides must change together.
std::string journalText(const std::vector<FileSetEntry>& entries) {
    std::string text = std::string(kJournalHeader) + "\n";
    for (const FileSetEntry& entry : entries)
        text += (entry.remove ? "remove " : "put ") + nameOf(entry.path) + "\n";
    return text;
}

// Carries out a committed change: what is already done is skipped, so it
// may run again after a kill in the middle of it.
bool carryOut(const std::string& journal, const std::vector<JournalLine>& lines,
              const std::vector<std::string>& paths) {
    bool ok = true;
    for (const JournalLine& line : lines) {
        std::string path;
        for (const std::string& candidate : paths)
            if (nameOf(candidate) == line.name) path = candidate;
        if (path.empty()) {
            TIN_LOGW("file", "%s names %s, which is not one of its files: ignored", journal.c_str(),
                     line.name.c_str());
            continue;
        }
        // ENOENT counts as success because an earlier, interrupted run may already have removed
        // the file. In the same way, a put whose pending file is gone is taken as already renamed.
        if (line.remove) {
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                TIN_LOGE("file", "cannot remove %s: %s", path.c_str(), std::strerror(errno));
                ok = false;
            }
        } else if (exists(pendingOf(path)) && ::rename(pendingOf(path).c_str(), path.c_str()) != 0) {
            TIN_LOGE("file", "cannot move %s into place: %s", path.c_str(), std::strerror(errno));
            ok = false;
        }
    }
    if (!ok) return false;  // the journal stays: the next settling goes on from here
    // The renames and removals are flushed before the journal goes. In the other order a power cut
    // could lose the journal yet keep only some of the renames, with nothing left to finish them.
    syncFolder(folderOf(journal));
    ::unlink(journal.c_str());
    for (const std::string& path : paths) notifyStorageChanged(path);
    return true;
}

}  // namespace

void settleFileSet(const std::string& journal, const std::vector<std::string>& paths) {
    if (!exists(journal)) {
        // A write that never committed: its pending files are not the set's.
        for (const std::string& path : paths) {
            if (::unlink(pendingOf(path).c_str()) == 0)
                TIN_LOGI("file", "removed %s, left by a write that never finished", pendingOf(path).c_str());
        }
        return;
    }
    std::vector<JournalLine> lines;
    if (!readJournal(journal, &lines)) {
        TIN_LOGE("file", "%s is damaged: the write it began is thrown away", journal.c_str());
        for (const std::string& path : paths) ::unlink(pendingOf(path).c_str());
        ::unlink(journal.c_str());
        return;
    }
    if (carryOut(journal, lines, paths))
        TIN_LOGI("file", "finished the write %s records, which was cut short", journal.c_str());
}

bool writeFileSet(const std::string& journal, const std::vector<FileSetEntry>& entries) {
    std::vector<std::string> paths;
    for (const FileSetEntry& entry : entries) paths.push_back(entry.path);
    // Must come before any writePending: that opens pending files with O_TRUNC and would destroy
    // those of a committed change still waiting to be carried out.
    settleFileSet(journal, paths);
    if (exists(journal)) {
        TIN_LOGE("file", "an earlier write of %s cannot be finished: nothing is written", journal.c_str());
        return false;
    }
    for (const FileSetEntry& entry : entries) {
        if (entry.remove || writePending(entry)) continue;
        removePendings(entries);
        return false;
    }
    if (!writeFileAtomically(journal, journalText(entries))) {
        removePendings(entries);
        return false;
    }
    // Committed: from here on a kill leaves the journal, which the next
    // settling carries out.
    std::vector<JournalLine> lines;
    // Builds the same lines that readJournal would return for the journal just written, without
    // reading it back.
    for (const FileSetEntry& entry : entries) lines.push_back(JournalLine{entry.remove, nameOf(entry.path)});
    // The result does not alter the return value, since the change is already committed. If a step
    // fails, the journal stays and the next settling tries again.
    carryOut(journal, lines, paths);
    return true;
}

}  // namespace tin
