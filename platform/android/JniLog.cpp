#include "JniLog.h"

#include <cstdarg>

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
void write(LogLevel level, const char* tag, const char* fmt, va_list args) {
    logMessageV(level, tag, fmt, args);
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
