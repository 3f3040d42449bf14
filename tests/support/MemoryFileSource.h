#pragma once
// A file source holding its files in memory (a test double beside the folder
// back end): what a packaged-assets back end looks like to the engine. It
// records every path read, so a test can tell the bytes came through it.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/FileSource.h"
#include "engine/platform/FileUtils.h"

namespace tin::test {

class MemoryFileSource : public FileSource {
public:
    void add(const std::string& path, std::string bytes) { m_files[path] = std::move(bytes); }

    Kind kindOf(const std::string& rawPath) const override {
        std::string path = rawPath;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (m_files.count(path)) return Kind::File;
        for (const auto& entry : m_files) {
            if (entry.first.compare(0, path.size() + 1, path + "/") == 0) return Kind::Directory;
        }
        return Kind::Missing;
    }
    bool read(const std::string& path, std::string* contents, std::string* reason) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reads.push_back(path);
        auto found = m_files.find(path);
        if (found == m_files.end()) {
            contents->clear();
            *reason = "not in memory";
            return false;
        }
        *contents = found->second;
        return true;
    }
    std::vector<std::string> reads() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }

private:
    std::map<std::string, std::string> m_files;  // filled before installation, then only read
    mutable std::mutex m_mutex;
    mutable std::vector<std::string> m_reads;
};

// Installs `source` with `root` as the resource root and no search paths;
// the previous source, root and search paths come back with the object.
class ScopedFileSource {
public:
    ScopedFileSource(std::shared_ptr<const FileSource> source, const std::string& root)
        : m_files(FileUtils::getInstance()),
          m_oldSource(m_files->getFileSource()),
          m_oldRoot(m_files->getResourceRoot()),
          m_oldPaths(m_files->getSearchPaths()) {
        m_files->setFileSource(std::move(source));
        m_files->setResourceRoot(root);
        m_files->setSearchPaths({});
    }
    ~ScopedFileSource() {
        m_files->setFileSource(m_oldSource);
        m_files->setResourceRoot(m_oldRoot);
        m_files->setSearchPaths(m_oldPaths);
    }

private:
    FileUtils* m_files;
    std::shared_ptr<const FileSource> m_oldSource;
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

}  // namespace tin::test
