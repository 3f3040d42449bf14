#pragma once
// Solid-colour PNG pictures written to a temporary folder that is added to
// the search paths (once per test program), so widgets and layout files can
// name them ("red.png") as the game names its assets.
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace tin::test {

inline const std::string& pictureDir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/tintaro-ui-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        std::string d = made ? std::string(made) + "/" : std::string("/tmp/");
        FileUtils::getInstance()->addSearchPath(d);
        return d;
    }();
    return dir;
}

// Writes `name` (w x h, one colour) into the picture folder; returns its full path.
inline std::string solidPicture(const std::string& name, int w, int h, unsigned char r, unsigned char g,
                                unsigned char b, unsigned char a = 255) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    RefPtr<Image> image(Image::create());
    image->initWithRawData(rgba.data(), w, h);
    std::string path = pictureDir() + name;
    image->saveToFile(path);
    return path;
}

}  // namespace tin::test
