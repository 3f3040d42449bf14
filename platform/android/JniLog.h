#pragma once
// Log lines of the Android glue. On a device they go to the Android log, on
// the desktop to the engine's log; the texts are the same on both.
namespace tin {
namespace jni {

// Error level, tag "from jni": every failure of the bridges.
void logError(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Debug level (Android priority 3) with the given tag.
void logDebug(const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

}  // namespace jni
}  // namespace tin
