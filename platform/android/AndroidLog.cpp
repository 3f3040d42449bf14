#include "AndroidLog.h"

#include <cstdio>

#include "JniConversions.h"
#include "QV_JNI_Helper.h"

namespace tin {

namespace {

// The routing made at the library's load and dropped at the game's end (one
// thread at a time); the output keeps its own copy, which the log's lock
// guards.
struct JavaLog {
    JavaVM* vm = nullptr;
    jclass logClass = nullptr;
    jmethodID println = nullptr;
};
JavaLog s_javaLog;

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Called under the log's lock: nothing here may log.
void writeToJava(const JavaLog& log, LogLevel level, const std::string& tag, const std::string& message) {
    JNIEnv* env = QV_JNI_Helper::threadEnv(log.vm);
    // A thread with a Java exception pending may not call Java.
    if (!env || env->ExceptionCheck()) {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), message.c_str());
        return;
    }
    const int priority = androidLogPriority(level);
    jni::ScopedLocalRef<jstring> javaTag(env, jni::newJavaString(env, kAndroidLogTag));
    for (const std::string& piece : androidLogPieces(tag, message)) {
        jni::ScopedLocalRef<jstring> text(env, jni::newJavaString(env, piece.c_str()));
        env->CallStaticIntMethod(log.logClass, log.println, static_cast<jint>(priority), javaTag.get(),
                                 text.get());
        if (env->ExceptionCheck()) env->ExceptionClear();  // a log that throws loses its line, nothing else
    }
}

}  // namespace

int androidLogPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return 3;
        case LogLevel::Info:
            return 4;
        case LogLevel::Warn:
            return 5;
        case LogLevel::Error:
            return 6;
    }
    return 4;
}

std::vector<std::string> androidLogPieces(const std::string& tag, const std::string& message) {
    const std::string line = tag.empty() ? message : tag + ": " + message;
    std::vector<std::string> pieces;
    size_t start = 0;
    do {
        size_t end = std::min(line.size(), start + kAndroidLogPieceBytes);
        // Back to the first byte of a sequence (a piece holds at least one).
        while (end < line.size() && end > start + 1 &&
               isContinuationByte(static_cast<unsigned char>(line[end])))
            --end;
        pieces.push_back(line.substr(start, end - start));
        start = end;
    } while (start < line.size());
    return pieces;
}

bool routeEngineLogToAndroid(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return false;
    jni::ScopedLocalRef<jclass> found(env, env->FindClass("android/util/Log"));
    jmethodID println = found.get() ? env->GetStaticMethodID(found.get(), "println",
                                                             "(ILjava/lang/String;Ljava/lang/String;)I")
                                    : nullptr;
    if (!println) {
        env->ExceptionClear();  // a library loaded outside Android's VM: the log stays on stderr
        return false;
    }
    stopRoutingEngineLog();
    JavaLog log;
    log.vm = vm;
    log.logClass = static_cast<jclass>(env->NewGlobalRef(found.get()));
    log.println = println;
    // Set under the log's lock, with the output that reads it.
    setLogOutput([log](LogLevel level, const std::string& tag, const std::string& message) {
        writeToJava(log, level, tag, message);
    });
    s_javaLog = log;
    return true;
}

void stopRoutingEngineLog() {
    if (!s_javaLog.logClass) return;
    setLogOutput(nullptr);  // no line reaches Java once this returns
    JavaLog old = s_javaLog;
    s_javaLog = JavaLog();
    if (JNIEnv* env = QV_JNI_Helper::threadEnv(old.vm)) env->DeleteGlobalRef(old.logClass);
}

}  // namespace tin
