#pragma once
// The engine's log lines on a device, where stderr goes nowhere: each line
// goes to the Android log through android.util.Log.println, tag "Tintaro",
// from whatever thread logged it (a thread the VM does not know is attached
// for it, and detached when it ends).
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace tin {

constexpr const char* kAndroidLogTag = "Tintaro";
// The Android log keeps about 4 KB of one entry; a longer line is cut.
constexpr size_t kAndroidLogPieceBytes = 4000;

// From now on the engine's lines go to android.util.Log (unless a log sink
// takes them, as in the tests); false, and the lines stay on stderr, when the
// class or its println(int, String, String) is missing.
bool routeEngineLogToAndroid(JNIEnv* env);
// Back to stderr, before the process ends: no thread may call into a VM that
// is going down.
void stopRoutingEngineLog();

// android.util.Log's priority of a level (DEBUG 3, INFO 4, WARN 5, ERROR 6).
int androidLogPriority(LogLevel level);
// What one engine line becomes in the Android log: "<tag>: <message>"
// (the message alone without a tag), in pieces of at most
// kAndroidLogPieceBytes bytes, never cut inside a UTF-8 sequence.
std::vector<std::string> androidLogPieces(const std::string& tag, const std::string& message);

}  // namespace tin
