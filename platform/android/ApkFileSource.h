#pragma once
// The engine's file source on Android: paths below kApkAssetRoot (the
// resource root the host sets) are files of the APK's assets, read through
// the Java host's asset reader (the one it handed over last); every other path (the writable folder, the
// gallery) is a real file, read through the folder source.
#include <memory>
#include <string>

#include "JavaAssetReader.h"
#include "engine/platform/FileSource.h"

namespace tin {

// Not a folder of the device: the name under which the assets are seen.
constexpr const char* kApkAssetRoot = "/android_asset";

// The asset path of `path` ("sounds/click.mp3" for
// "/android_asset/sounds/click.mp3", "" for the root itself), or false when
// `path` is not below the asset root (or climbs out of it with "..").
bool apkAssetPath(const std::string& path, std::string* assetPath);

class ApkFileSource : public FileSource {
public:
    explicit ApkFileSource(std::shared_ptr<const AssetReaderSlot> readers) : m_readers(std::move(readers)) {}
    Kind kindOf(const std::string& path) const override;
    bool read(const std::string& path, std::string* contents, std::string* reason) const override;

private:
    std::shared_ptr<const AssetReaderSlot> m_readers;
    FolderFileSource m_folder;
};

}  // namespace tin
