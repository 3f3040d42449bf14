/*
 * Registers a lambda as the engine's log sink and appends what it receives to a vector, under a
 * mutex. Queries work on a snapshot taken under that mutex, so lines may keep arriving during a
 * search. Destruction passes a null sink and does not put an earlier one back.
 */
#pragma once
// Collects the engine's log lines while in scope (tests assert on them).
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace tin::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture() {
        setLogSink([this](LogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(Line{level, tag, message});
        });
    }
    ~LogCapture() { setLogSink(nullptr); }
    // The sink holds `this`, and a copy's destructor would end the original's capture.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // True when some line at `level` or above contains `text`.
    bool contains(const std::string& text, LogLevel level = LogLevel::Debug) const {
        for (const Line& line : lines()) {
            // An empty `text` matches every line at or above `level`.
            if (line.level >= level && line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string joined() const {
        std::string all;
        for (const Line& line : lines()) all += line.tag + ": " + line.message + "\n";
        return all;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

}  // namespace tin::test
