#pragma once
// One entry of a pack catalog: a book on the shelf.
#include <string>

struct PackInfo {
    std::string packName;  // "PackName"
    std::string logoFile;  // "Logo": file name in the logo folder and on the content server
    int packId = 0;        // "PackId"
    int itemsCount = 0;    // "ItemsCount"
    // Where the pack's line art lives: false among the assets (relative
    // root), true below the writable directory (absolute root).
    bool isServerPack = false;
};
