#pragma once
// Helpers shared by the platform tests: scratch folders, captured log lines,
// and a FileUtils configuration restored after each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tintest {

inline std::string makeTempDir() {
    char tmpl[] = "/tmp/tin-platform-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    EXPECT_NE(dir, nullptr);
    return std::string(dir ? dir : "/tmp") + "/";
}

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

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        tin::setLogSink([this](tin::LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + " " + message);
        });
    }
    ~LogCapture() { tin::setLogSink(nullptr); }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string all() const {
        std::string s;
        for (const std::string& line : lines) s += line + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

// A fresh scratch folder as resource root and writable directory; the
// singleton's previous configuration comes back afterwards.
class FileUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        files = tin::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        dir = makeTempDir();
        files->setResourceRoot(dir);
        files->setSearchPaths({});
        files->setWritablePath(dir + "writable/");
    }
    void TearDown() override {
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        files->setWritablePath("");
        files->removeDirectory(dir);
    }
    tin::FileUtils* files = nullptr;
    std::string dir;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace tintest
