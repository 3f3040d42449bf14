#pragma once
// A file's bytes, and whether a path names anything, for tests that look at
// what the code under test wrote.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tin::test {

// The whole file ("" when it cannot be read).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Anything at `path`, a dangling link included.
inline bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The file's size in bytes, -1 when there is none.
inline long fileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace tin::test
