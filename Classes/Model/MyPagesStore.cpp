/*
 * Keeps pages in numbered slots of one folder, with the files on disk as the only record of which
 * slots are taken. Each slot owns a picture and three progress files, which are written or removed
 * together through a journal. Listing the slots first settles interrupted writes, and both store
 * and remove begin from that list, so they decide on a settled folder. Because nothing is cached,
 * each call reads the folder again.
 */
#include "Model/MyPagesStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Model/PictureProgress.h"
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileSet.h"

namespace {

// The slot of a file name "L<ii>_<role>" written as pictureFileName writes
// it (no other spelling of the same number), 0 for any other name.
int slotOf(const std::string& name, const std::string& role) {
    if (name.size() < 3 || name[0] != 'L') return 0;
    const size_t underscore = name.find('_');
    // Only the first underscore splits the name, so the role may hold more of them.
    if (underscore == std::string::npos || name.compare(underscore + 1, std::string::npos, role) != 0)
        return 0;
    const std::string digits = name.substr(1, underscore - 1);
    // At most three digits reach atoi, so the number cannot overflow.
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int slot = std::atoi(digits.c_str());
    if (slot < 1 || slot > MyPagesStore::kLastSlot) return 0;
    return PackManager::pictureFileName(slot, role) == name ? slot : 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable or missing folder gives an empty list, and an error midway ends the list with
    // the names found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

MyPagesStore::MyPagesStore(std::string folder) : m_folder(std::move(folder)) {}

std::string MyPagesStore::path(int slot, const std::string& role) const {
    return m_folder + PackManager::pictureFileName(slot, role);
}

std::string MyPagesStore::picturePath(int slot) const {
    return path(slot, PackManager::kPictureRole);
}

std::string MyPagesStore::journalPath(int slot) const {
    return path(slot, kJournalRole);
}

// The picture has to stay first: settle drops the first element to get the progress files, and
// writePage puts the new page into it.
std::vector<std::string> MyPagesStore::files(int slot) const {
    return {picturePath(slot), path(slot, PackManager::kHistoryPictureRole),
            path(slot, PackManager::kHistoryLogoRole), path(slot, PictureProgress::kUndoRole)};
}

// Two journals can touch a slot: the page's covers all four files, the progress journal only the
// last three. The page's is settled first.
void MyPagesStore::settle(int slot) const {
    tin::settleFileSet(journalPath(slot), files(slot));
    std::vector<std::string> progress = files(slot);
    progress.erase(progress.begin());
    tin::settleFileSet(path(slot, PictureProgress::kJournalRole), progress);
}

std::vector<int> MyPagesStore::slots() const {
    // A write a kill cut short left its journal (committed) or only its
    // pending page (never committed).
    const std::string pending = std::string(PackManager::kPictureRole) + ".pending";
    // namesIn returns a finished list, so settling may add or remove files while this loop runs.
    for (const std::string& name : namesIn(m_folder)) {
        int slot = slotOf(name, kJournalRole);
        if (slot == 0) slot = slotOf(name, pending);
        if (slot != 0) settle(slot);
    }
    std::vector<int> found;
    // The folder is read a second time because settling can change which pictures exist.
    for (const std::string& name : namesIn(m_folder)) {
        if (const int slot = slotOf(name, PackManager::kPictureRole)) found.push_back(slot);
    }
    // Directory order is unspecified, and nextSlot needs ascending numbers for its back() and its
    // search for a gap.
    std::sort(found.begin(), found.end());
    return found;
}

int MyPagesStore::nextSlot() const {
    const std::vector<int> taken = slots();
    if (static_cast<int>(taken.size()) >= kMaxPages) return 0;
    if (taken.empty()) return 1;
    // Gaps are passed over while higher numbers remain: 1, 2, 4 gives 5, not 3. Once kLastSlot is
    // taken, the loop below counts up to the first unused number, here 3.
    if (taken.back() < kLastSlot) return taken.back() + 1;
    // The numbers ran out at the end: the first gap.
    int slot = 1;
    for (int used : taken) {
        if (used != slot) break;
        ++slot;
    }
    return slot;
}

bool MyPagesStore::writePage(int slot, const std::vector<unsigned char>* png) const {
    // An earlier interrupted write of this slot is settled before the same journal path is used
    // again.
    settle(slot);
    std::vector<tin::FileSetEntry> entries;
    for (const std::string& file : files(slot)) {
        tin::FileSetEntry entry;
        entry.path = file;
        // Removal is the default for all four files, and a null png leaves it so, which deletes
        // the page. With a png only the picture is written, so a new page cannot inherit progress
        // left in its slot.
        entry.remove = true;
        entries.push_back(entry);
    }
    if (png) {
        entries[0].remove = false;
        // The entry points into the caller's bytes, which have to stay unchanged until
        // writeFileSet returns.
        entries[0].data = png->data();
        entries[0].size = png->size();
    }
    return tin::writeFileSet(journalPath(slot), entries);
}

MyPagesStore::Stored MyPagesStore::store(const std::vector<unsigned char>& png) const {
    Stored result;
    if (png.empty()) {
        result.reason = "The page is empty.";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (ec) {
        result.reason = "The folder " + m_folder + " cannot be made (" + ec.message() + ").";
        TIN_LOGE("my pages", "%s", result.reason.c_str());
        return result;
    }
    const int slot = nextSlot();
    if (slot == 0) {
        result.reason = "My pages is full (" + std::to_string(kMaxPages) + " pages): delete a page first.";
        TIN_LOGW("my pages", "%s", result.reason.c_str());
        return result;
    }
    if (!writePage(slot, &png)) {
        result.reason = "The page could not be stored (is the storage full?).";
        TIN_LOGE("my pages", "%s: %s", picturePath(slot).c_str(), result.reason.c_str());
        return result;
    }
    result.ok = true;
    result.slot = slot;
    result.path = picturePath(slot);
    TIN_LOGI("my pages", "page stored in slot %d: %s", slot, result.path.c_str());
    return result;
}

bool MyPagesStore::remove(int slot, std::string* reason) const {
    // Checking against the list also turns away slot 0 and numbers past the last slot, which it
    // cannot contain.
    const std::vector<int> taken = slots();
    if (std::find(taken.begin(), taken.end(), slot) == taken.end()) {
        if (reason) *reason = "There is no page " + std::to_string(slot) + ".";
        return false;
    }
    if (!writePage(slot, nullptr)) {
        if (reason) *reason = "The page could not be deleted.";
        TIN_LOGE("my pages", "page %d could not be deleted", slot);
        return false;
    }
    TIN_LOGI("my pages", "page %d deleted with its progress", slot);
    return true;
}
