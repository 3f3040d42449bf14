#pragma once
// A fresh folder below the system's temporary directory, removed with all it
// holds when the object goes. Tests of one program run as parallel processes:
// a folder of their own keeps them from rewriting each other's files.
//
//   tin::test::TempFolder folder("tin-audio");     // one test (a fixture member)
//   tin::test::programFolder().file("red.png")     // the whole test program
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tin::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tin-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            // Nothing a test writes may land anywhere else.
            std::fprintf(stderr, "cannot make a temporary folder %s\n", pattern.c_str());
            std::abort();
        }
        m_path = pattern;
    }
    ~TempFolder() {
        // A forked child that exits normally leaves its parent's folder alone.
        if (::getpid() != m_owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing slash.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    pid_t m_owner = ::getpid();
};

// One folder for the whole test program, removed when the program ends.
inline const TempFolder& programFolder() {
    static const TempFolder folder("tin-test-program");
    return folder;
}

}  // namespace tin::test
