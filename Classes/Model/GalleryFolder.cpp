/*
 * Lists and deletes the saved pictures of one folder, recognising them by file name alone.
 * savedAtOf is the single test of that name: list uses it to filter and date the entries, and
 * remove uses it to refuse other files.
 */
#include "Model/GalleryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "DeviceServices.h"
#include "engine/base/Log.h"

namespace {

const char* const kTag = "gallery";
const std::string kExtension = ".jpg";
// Milliseconds since 1970 have 13 digits until the year 2286.
const size_t kMaxDigits = 18;

}  // namespace

namespace GalleryFolder {

std::string path() {
    return DeviceServices::getInstance()->getSdCardPath() + kSubfolder;
}

long long savedAtOf(const std::string& fileName) {
    if (fileName.size() <= kExtension.size()) return -1;
    const size_t digits = fileName.size() - kExtension.size();
    // Eighteen digits stay below the long long maximum of about 9.2e18, so the sum below cannot
    // overflow. The extension has to match in case: "1766631234567.jpg" has 13 digits and passes,
    // "1.JPG" gives -1.
    if (digits > kMaxDigits || fileName.compare(digits, kExtension.size(), kExtension) != 0) return -1;
    long long value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = fileName[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<Picture> list(const std::string& folder) {
    std::vector<Picture> pictures;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return pictures;  // nothing saved yet
    for (const auto& entry : entries) {
        const long long savedAt = savedAtOf(entry.path().filename().string());
        // A folder can bear a matching name too, so the entry's type is checked as well.
        if (savedAt < 0 || !entry.is_regular_file(error)) continue;
        pictures.push_back({entry.path().string(), savedAt});
    }
    // Names such as "5.jpg" and "05.jpg" give the same time; comparing the paths then keeps the
    // order fixed.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.path > b.path;
    });
    return pictures;
}

bool remove(const std::string& folder, const std::string& picturePath) {
    // Only a picture of ours, directly in the folder, is ever deleted.
    const std::filesystem::path file(picturePath);
    std::error_code error;
    // Compares the folders on disk rather than their spelling; an error, such as a missing folder,
    // counts as not inside.
    const bool inFolder = std::filesystem::equivalent(file.parent_path(), folder, error);
    if (!inFolder || savedAtOf(file.filename().string()) < 0) {
        TIN_LOGE(kTag, "not deleting %s: not a picture of the gallery folder %s", picturePath.c_str(),
                 folder.c_str());
        return false;
    }
    if (std::remove(picturePath.c_str()) != 0) {
        TIN_LOGE(kTag, "cannot delete %s: %s", picturePath.c_str(), std::strerror(errno));
        return false;
    }
    TIN_LOGI(kTag, "deleted %s", picturePath.c_str());
    // Only reached once the file is gone, so the device looks at the path after the deletion.
    DeviceServices::getInstance()->refreshDCIM(picturePath);
    return true;
}

}  // namespace GalleryFolder
