/*
 * Sends printf-style lines to the platform's log: the public functions pack their arguments into a
 * va_list and pass it to write(), whose target is chosen at compile time.
 */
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

// The Android log formats the line itself; the engine's log does on the desktop.
#ifdef __ANDROID__
constexpr int kError = ANDROID_LOG_ERROR;
constexpr int kDebug = ANDROID_LOG_DEBUG;
void write(int priority, const char* tag, const char* fmt, va_list args) {
    __android_log_vprint(priority, tag, fmt, args);
}
#else
// These constants have the type that this branch's write() takes, which lets logError and logDebug
// compile unchanged on both platforms.
constexpr LogLevel kError = LogLevel::Error;
constexpr LogLevel kDebug = LogLevel::Debug;
void write(LogLevel level, const char* tag, const char* fmt, va_list args) {
    logMessageV(level, tag, fmt, args);
}
#endif

}  // namespace

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(kError, kBridgeTag, fmt, args);
    va_end(args);
}

void logDebug(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    write(kDebug, tag, fmt, args);
    va_end(args);
}

}  // namespace jni
}  // namespace tin
