/*
 * Formats printf-style messages and hands each one to a single destination: the sink if one is
 * set, otherwise the output, otherwise stderr. logMessage, logMessageV and assertFailed all get
 * their text from formatLogMessage and end in emit. One mutex guards the destinations and the
 * minimum level, so messages from different threads are delivered one at a time.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace tin {
namespace {

// Made on first use, like the two slots below, so that logging also works while static objects of
// other files are being constructed.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
LogSink& outputSlot() {
    static LogSink output;
    return output;
}
LogLevel g_minLevel = LogLevel::Debug;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

// `fmt` itself when it is malformed.
std::string formatLogMessage(const char* fmt, va_list args) {
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy. For "ab" it returns 2, and
    // the buffer takes 3 to fit the closing zero.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

void emit(LogLevel level, const char* tag, const std::string& message) {
    // Held while the sink or output runs, and the mutex is not recursive: neither may log or
    // change the log's settings.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkSlot()) {
        sinkSlot()(level, tag ? tag : "", message);
        return;
    }
    if (level < g_minLevel) return;
    if (outputSlot()) {
        outputSlot()(level, tag ? tag : "", message);
        return;
    }
    std::fprintf(stderr, "%s %s %s\n", levelName(level), tag ? tag : "", message.c_str());
}

}  // namespace

void logMessageV(LogLevel level, const char* tag, const char* fmt, va_list args) {
    emit(level, tag, formatLogMessage(fmt, args));
}

void logMessage(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logMessageV(level, tag, fmt, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void setLogOutput(LogSink output) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    outputSlot() = std::move(output);
}

void setLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_minLevel = level;
}

void assertFailed(const char* file, const char* function, int line, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string message = formatLogMessage(fmt, args);
    va_end(args);
    emit(
        LogLevel::Error, "assert",
        "Assert failed: " + message + " (" + file + ", " + function + ", line " + std::to_string(line) + ")");
}

}  // namespace tin
