#pragma once
// The pictures of a pack folder.
#include <string>

class PictureManager {
public:
    // Every pack holds six pictures; the folder is not looked at (it may not
    // even exist yet for a pack whose files are still to come).
    static int getImgFileCount(const std::string& folder);
};
