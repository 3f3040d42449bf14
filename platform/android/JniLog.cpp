#include "JniLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#else
#include "engine/base/Log.h"
#endif

namespace tin {
namespace jni {
namespace {

const char* const kBridgeTag = "from jni";

#ifdef __ANDROID__
void write(int priority, const char* tag, const char* fmt, va_list args) {
    __android_log_vprint(priority, tag, fmt, args);
}
#else
std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return fmt;
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void write(LogLevel level, const char* tag, const char* fmt, va_list args) {
    logMessage(level, tag, "%s", format(fmt, args).c_str());
}
#endif

}  // namespace

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
#ifdef __ANDROID__
    write(ANDROID_LOG_ERROR, kBridgeTag, fmt, args);
#else
    write(LogLevel::Error, kBridgeTag, fmt, args);
#endif
    va_end(args);
}

void logDebug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
#ifdef __ANDROID__
    write(ANDROID_LOG_DEBUG, tag, fmt, args);
#else
    write(LogLevel::Debug, tag, fmt, args);
#endif
    va_end(args);
}

}  // namespace jni
}  // namespace tin
