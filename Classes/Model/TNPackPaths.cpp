/*
 * Turns a pack number, a picture number and a role into a file path by joining root, folder name
 * and file name. packFolderName picks the folder from the pack's entry, and the other path
 * functions build on it. getPath and its callers go through getPackPath, which sees to the
 * writable folder before a path is handed out, while getLoadPath takes its paths from filePath.
 */
#include <errno.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>

#include "Model/PictureProgress.h"
#include "Model/TNPackManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

std::string PackManager::pictureFileName(int picture, const std::string& role) {
    // Only the number passes through the fixed buffer, which has room for any int; the role is
    // appended afterwards, so its length is not limited. Picture 7 with "picture.png" gives
    // "L07_picture.png", picture 12 "L12_picture.png".
    char name[64];
    std::snprintf(name, sizeof name, picture <= 9 ? "L0%d_" : "L%d_", picture);
    return name + role;
}

std::string PackManager::packFolderName(int pack) const {
    // A number without an entry falls through to the "Pack<n>/" form, as does a server pack whose
    // PackId is 0 or less.
    const PackInfo* entry = getPackInfo(pack - 1);
    if (entry && entry->isServerPack && entry->packId > 0) return serverPackFolderName(entry->packId);
    if (entry && entry->isMyPages) return std::string(MyPagesStore::kFolder) + "/";
    char folder[32];
    std::snprintf(folder, sizeof folder, "%s%d/", "Pack", pack);
    return folder;
}

std::string PackManager::serverPackFolderName(int packId) {
    return kServerPackFolder + std::to_string(packId) + "/";
}

std::string PackManager::packFolderPath(int pack, bool writable) const {
    return (writable ? m_absolutePacksRoot : m_relativePacksRoot) + packFolderName(pack);
}

std::string PackManager::filePath(int pack, int picture, bool writable, const std::string& role) const {
    return packFolderPath(pack, writable) + pictureFileName(picture, role);
}

std::string PackManager::getPackPath(int pack, bool writable) {
    // A folder that cannot be created is only logged by createDirectory; the path is returned all
    // the same.
    const std::string absolute = packFolderPath(pack, true);
    if (!tin::FileUtils::getInstance()->isDirectoryExist(absolute)) createDirectory(absolute.c_str());
    return packFolderPath(pack, writable);
}

std::string PackManager::getPath(int pack, int picture, bool writable, const std::string& role) {
    return getPackPath(pack, writable) + pictureFileName(picture, role);
}

std::string PackManager::getPackPicturePath(int pack, int picture, bool writable) {
    return getPath(pack, picture, writable, kPictureRole);
}

std::string PackManager::getPackHistoryPicturePath(int pack, int picture, bool writable) {
    return getPath(pack, picture, writable, kHistoryPictureRole);
}

std::string PackManager::getPackHistoryLogoPath(int pack, int picture, bool writable) {
    return getPath(pack, picture, writable, kHistoryLogoRole);
}

void PackManager::getLoadPath(int pack, int firstPicture, std::vector<std::string>& out) {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    for (int position = firstPicture; position < firstPicture + 4; ++position) {
        const PackInfo* entry = getPackInfo(pack - 1);
        if (!entry) return;
        const int i = pictureAt(pack, position);
        // The loop counts positions in the book, and file names need the picture number pictureAt
        // gives. 0 means the book has ended, so later positions are not tried.
        if (i == 0) return;
        PictureProgress(pack, i).settle();
        const std::string thumbnail = filePath(pack, i, true, kHistoryLogoRole);
        if (files->isFileExist(thumbnail)) {
            // The eviction: a thumbnail rewritten since the last visit must
            // not come back from the cache as the old one.
            tin::TextureCache::getInstance()->removeTextureForKey(thumbnail);
            out.push_back(thumbnail);
            continue;
        }
        // Line art lies in the root the entry names, whereas the thumbnail above is looked for in
        // the writable root alone.
        const std::string picture = filePath(pack, i, entry->picturesWritable(), kPictureRole);
        if (files->isFileExist(picture)) out.push_back(picture);
    }
}

bool PackManager::createDirectory(const char* path) {
    if (!path || !*path) return false;
    // The folders are shared with other apps (the gallery folder) and must
    // be open to all. chmod after mkdir gives the same 0777 as clearing the
    // file-creation mask would, without changing the mask for every thread
    // of the process while the call runs.
    if (::mkdir(path, 0777) == 0) {
        ::chmod(path, 0777);
        return true;
    }
    // mkdir reports EEXIST for a plain file of that name too, so stat decides: only a directory
    // counts as success. The permissions of a folder that was already there are left alone.
    if (errno == EEXIST) {
        struct stat info;
        if (::stat(path, &info) == 0 && S_ISDIR(info.st_mode)) return true;
    }
    TIN_LOGW("ZK:", "cannot create directory %s: %s", path, std::strerror(errno));
    return false;
}
