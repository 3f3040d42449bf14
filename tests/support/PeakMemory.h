#pragma once
// What one piece of work cost in resident memory: the kernel's high-water
// mark of the process (VmHWM) is reset to the current resident set first,
// then read after the work.
#include <fstream>
#include <sstream>
#include <string>

namespace tintest {

inline size_t procStatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            std::istringstream in(line.substr(std::string(field).size()));
            size_t kb = 0;
            in >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = procStatusBytes("VmRSS:");
    }
    // How far the resident set rose above where it was at construction.
    size_t growth() const {
        const size_t peak = procStatusBytes("VmHWM:");
        return peak > m_start ? peak - m_start : 0;
    }

private:
    size_t m_start = 0;
};

}  // namespace tintest
