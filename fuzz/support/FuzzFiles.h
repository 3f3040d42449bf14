#pragma once
// For the fuzz targets whose readers take files: one scratch folder per
// process that is the resource root, the only search path and the writable
// folder, and a silent log (it would only slow the run down).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fuzz {

inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/tin-fuzz-XXXXXX";
        std::string made = ::mkdtemp(pattern) ? std::string(pattern) + "/" : std::string("/tmp/");
        tin::setLogSink([](tin::LogLevel, const std::string&, const std::string&) {});
        tin::FileUtils* files = tin::FileUtils::getInstance();
        files->setResourceRoot(made);
        files->setSearchPaths({"config"});
        files->setWritablePath(made + "writable");
        files->createDirectories(made + "config");
        return made;
    }();
    return folder;
}

// Writes `size` bytes as `name` below the scratch folder; its full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + name;
    // A plain write: the game's atomic write syncs to disk, which would
    // bring the run down to a few inputs a second.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// The input cut at its first NUL byte into two parts (a property list never
// holds one); the second part is empty when there is none.
inline std::pair<std::string, std::string> splitAtNul(const uint8_t* data, size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t nul = all.find('\0');
    if (nul == std::string::npos) return {all, ""};
    return {all.substr(0, nul), all.substr(nul + 1)};
}

}  // namespace fuzz
