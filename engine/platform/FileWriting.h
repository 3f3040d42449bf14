#pragma once
// The steps every durable write of the platform layer takes (AtomicFile,
// FileSet).
#include <cstddef>
#include <string>

namespace tin {

// The folder of `path` ("." for a bare name).
std::string folderOf(const std::string& path);
// All of `size` bytes to `fd`; false (errno set) on the first failure.
bool writeAll(int fd, const char* data, size_t size);
// Flushes the folder's entries (renames, new files) to disk.
void syncFolder(const std::string& folder);

}  // namespace tin
