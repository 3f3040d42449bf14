#pragma once
// Engine log: printf-style formats, a level and a tag per line.
// Lines go to stderr as "<level> <tag> <message>"; a hook lets tests and
// platform back ends (the Android log) capture them.
#include <cstdarg>
#include <functional>
#include <string>

namespace tin {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;

void logMessage(LogLevel level, const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// The same with the arguments of a variadic caller (another log front end).
void logMessageV(LogLevel level, const char* tag, const char* fmt, va_list args);

// Replaces the sink (nullptr restores stderr). Thread-safe.
void setLogSink(LogSink sink);
// Where lines go when no sink is set, in place of stderr (a platform's own
// log); nullptr restores stderr. Called under the log's lock: it must not log.
void setLogOutput(LogSink output);
// Minimum level written to stderr (the sink always sees everything).
void setLogLevel(LogLevel level);

// Logs "Assert failed: <msg>" with file, function and line; execution carries on.
void assertFailed(const char* file, const char* function, int line, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

}  // namespace tin

#define TIN_LOGD(tag, ...) ::tin::logMessage(::tin::LogLevel::Debug, tag, __VA_ARGS__)
#define TIN_LOGI(tag, ...) ::tin::logMessage(::tin::LogLevel::Info, tag, __VA_ARGS__)
#define TIN_LOGW(tag, ...) ::tin::logMessage(::tin::LogLevel::Warn, tag, __VA_ARGS__)
#define TIN_LOGE(tag, ...) ::tin::logMessage(::tin::LogLevel::Error, tag, __VA_ARGS__)
// Plain engine log line with the default tag.
#define TIN_LOG(...) ::tin::logMessage(::tin::LogLevel::Info, "tin", __VA_ARGS__)
// Assertion that logs and carries on (never aborts).
#define TIN_ASSERT(cond, ...)                                                        \
    do {                                                                             \
        if (!(cond)) ::tin::assertFailed(__FILE__, __func__, __LINE__, __VA_ARGS__); \
    } while (0)
