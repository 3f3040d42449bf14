#pragma once
// One entry of a pack catalog: a book on the shelf.
#include <string>
#include <vector>

struct PackInfo {
    std::string packName;  // "PackName"
    std::string logoFile;  // "Logo": file name in the logo folder and on the content server
    int packId = 0;        // "PackId"
    int itemsCount = 0;    // "ItemsCount"
    // Where the pack's line art lives: false among the assets (relative
    // root), true below the writable directory (absolute root).
    bool isServerPack = false;
    // The writable book of pages a parent imported ("My pages"): its pictures
    // and progress live in its own folder below the writable directory.
    bool isMyPages = false;
    // "PictureVersions" (entry i - 1 for picture i) and "LogoVersion": what a
    // server changes when it changes a file. Empty: no version given, and a
    // stored file is never fetched again.
    std::vector<std::string> pictureVersions;
    std::string logoVersion;

    // Where the line art is looked for: true below the writable directory.
    bool picturesWritable() const { return isServerPack || isMyPages; }

    const std::string& pictureVersion(int picture) const {
        static const std::string none;
        return picture >= 1 && static_cast<size_t>(picture) <= pictureVersions.size()
                   ? pictureVersions[static_cast<size_t>(picture) - 1]
                   : none;
    }
};
