#pragma once
// Helpers shared by the platform tests: raw file contents, captured log
// lines, and a FileUtils configuration restored after each test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tintest {

inline void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using tin::test::LogCapture;

// A fresh scratch folder as resource root and writable directory; the
// singleton's previous configuration comes back afterwards.
class FileUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        files = tin::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        dir = m_folder.path() + "/";
        files->setResourceRoot(dir);
        files->setSearchPaths({});
        files->setWritablePath(dir + "writable/");
    }
    void TearDown() override {
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        files->setWritablePath("");
    }
    tin::FileUtils* files = nullptr;
    std::string dir;

private:
    tin::test::TempFolder m_folder{"tin-platform"};
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace tintest
