#pragma once
// The child's saved pictures: the JPEGs the save dialog writes into the
// game's folder of the device's shared storage (the storage path, then
// "/Tintaro/"; on the desktop TINTARO_SDCARD or the pictures folder), each
// named by the moment it was saved, in milliseconds (for example
// 1766631234567.jpg).
// Only files named so are the game's; anything else in the folder is left
// alone.
#include <string>
#include <vector>

namespace GalleryFolder {

constexpr const char* kSubfolder = "/Tintaro/";

struct Picture {
    std::string path;
    long long savedAt = 0;  // milliseconds since the Unix epoch, from the name
};

// The folder, with its trailing "/".
std::string path();
// The game's pictures in `folder`, newest first (an unreadable or missing
// folder has none).
std::vector<Picture> list(const std::string& folder);
inline std::vector<Picture> list() {
    return list(path());
}
// The save time a file name stands for, or -1 when it is not one of ours.
long long savedAtOf(const std::string& fileName);
// Deletes one of the game's pictures in `folder` and asks the device to
// forget it in its gallery; false (logged) for any other path or a file
// that cannot be removed.
bool remove(const std::string& folder, const std::string& picturePath);
inline bool remove(const std::string& picturePath) {
    return remove(path(), picturePath);
}

}  // namespace GalleryFolder
