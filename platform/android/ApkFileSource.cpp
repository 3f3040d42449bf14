/*
 * Sorts each path to the APK's assets or to the device's own folders and gets the answer there.
 * Both queries first try apkAssetPath: success leads to the reader, taken from the slot anew for
 * each call, and failure passes the unchanged path to the folder source. Without a reader only the
 * asset root itself is still found, as a directory.
 */
#include "ApkFileSource.h"

#include <cstring>

namespace tin {

bool apkAssetPath(const std::string& path, std::string* assetPath) {
    const size_t rootLength = std::strlen(kApkAssetRoot);
    if (path.compare(0, rootLength, kApkAssetRoot) != 0) return false;
    if (path.size() > rootLength && path[rootLength] != '/') return false;  // "/android_assets"
    // The bare root is 14 characters long; the minimum keeps substr from throwing at position 15
    // and gives an empty rest.
    std::string rest = path.substr(std::min(path.size(), rootLength + 1));
    // The asset manager takes plain relative paths: no ".." out of the root,
    // no "." or empty components.
    std::string clean;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (part == "..") return false;
        // The slash goes only between kept parts: "a//./b" becomes "a/b", and "sounds/" becomes
        // "sounds".
        if (!part.empty() && part != ".") clean += (clean.empty() ? "" : "/") + part;
        start = end + 1;
    }
    *assetPath = clean;
    return true;
}

FileSource::Kind ApkFileSource::kindOf(const std::string& path) const {
    std::string asset;
    if (!apkAssetPath(path, &asset)) return m_folder.kindOf(path);
    std::shared_ptr<const JavaAssetReader> reader = m_readers->get();
    if (asset.empty() || (reader && reader->isFolder(asset))) return Kind::Directory;
    return reader && reader->isFile(asset) ? Kind::File : Kind::Missing;
}

bool ApkFileSource::read(const std::string& path, std::string* contents, std::string* reason) const {
    std::string asset;
    if (!apkAssetPath(path, &asset)) return m_folder.read(path, contents, reason);
    contents->clear();
    std::shared_ptr<const JavaAssetReader> reader = m_readers->get();
    if (asset.empty() || !reader || !reader->read(asset, contents)) {
        *reason = "no such file in the APK's assets";
        return false;
    }
    return true;
}

}  // namespace tin
