/*
 * Runs Java code for the tests and turns its exceptions into test failures. The call helpers take
 * the environment from env(), look a static method up by name and signature, call it, and let
 * failOnException clear what it threw, so that the test can go on. That environment belongs to the
 * thread that first asked for it, so the helpers have to be called from that thread. LogCapture
 * works apart from the JVM: it sits in the engine's log sink and can receive lines from other
 * threads.
 */
#ifndef TIN_JNI_TEST_SKIP
#include "JvmFixture.h"

#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace jnitest {
namespace {

struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

// JavaVMOption holds bare char pointers, so the strings they point into are locals that live until
// JNI_CreateJavaVM has returned.
Jvm startJvm() {
    std::string classPath = std::string("-Djava.class.path=") + TIN_JNI_CLASSES_DIR;
    std::string library = std::string("-Dtintaro.jni.library=") + TIN_JNI_LIBRARY;
    // Makes the VM check how JNI is used, so a wrong call by the bridge or the tests shows up in
    // the run.
    std::string checks = "-Xcheck:jni";
    std::vector<JavaVMOption> options = {
        {&classPath[0], nullptr}, {&library[0], nullptr}, {&checks[0], nullptr}};
#ifdef TIN_JNI_LIBRARY_DIR
    // For System.loadLibrary (the Java host's own way of loading the game).
    std::string libraryPath = std::string("-Djava.library.path=") + TIN_JNI_LIBRARY_DIR;
    options.push_back({&libraryPath[0], nullptr});
#endif
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    Jvm jvm;
    if (JNI_CreateJavaVM(&jvm.vm, reinterpret_cast<void**>(&jvm.env), &args) != JNI_OK) {
        std::fprintf(stderr, "JNI_CreateJavaVM failed\n");
        std::abort();
    }
    return jvm;
}

const Jvm& jvm() {
    // C++ runs this initialiser once, even with several threads. The first caller's thread becomes
    // the VM's main thread.
    static Jvm instance = startJvm();
    return instance;
}

// A pending Java exception is described, cleared and reported as a failure.
void failOnException(const char* what) {
    JNIEnv* e = env();
    if (!e->ExceptionCheck()) return;
    // Describing needs the exception still pending. It has to be cleared before the test goes on,
    // as most JNI calls are not allowed while one is pending.
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

jmethodID staticMethod(jclass cls, const char* name, const char* signature) {
    // A method that is not found gives a null id, and the error it raises becomes a test failure;
    // the callers then return a default without calling.
    jmethodID id = env()->GetStaticMethodID(cls, name, signature);
    failOnException(name);
    return id;
}

}  // namespace

JavaVM* vm() {
    return jvm().vm;
}

JNIEnv* env() {
    return jvm().env;
}

jclass findClass(const char* name) {
    jclass local = env()->FindClass(name);
    failOnException(name);
    if (!local) return nullptr;
    // The global reference outlives the fixtures' local frames. The caller owns it and has to free
    // it with DeleteGlobalRef.
    jclass global = static_cast<jclass>(env()->NewGlobalRef(local));
    env()->DeleteLocalRef(local);
    return global;
}

void callStatic(jclass cls, const char* name, const char* signature, ...) {
    jmethodID id = staticMethod(cls, name, signature);
    if (!id) return;
    va_list args;
    va_start(args, signature);
    env()->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    failOnException(name);
}

jobject callStaticObject(jclass cls, const char* name, const char* signature, ...) {
    jmethodID id = staticMethod(cls, name, signature);
    if (!id) return nullptr;
    va_list args;
    va_start(args, signature);
    jobject result = env()->CallStaticObjectMethodV(cls, id, args);
    va_end(args);
    failOnException(name);
    return result;
}

jint callStaticInt(jclass cls, const char* name, const char* signature, ...) {
    jmethodID id = staticMethod(cls, name, signature);
    if (!id) return -1;
    va_list args;
    va_start(args, signature);
    jint result = env()->CallStaticIntMethodV(cls, id, args);
    va_end(args);
    failOnException(name);
    return result;
}

jboolean callStaticBoolean(jclass cls, const char* name, const char* signature, ...) {
    jmethodID id = staticMethod(cls, name, signature);
    if (!id) return JNI_FALSE;
    va_list args;
    va_start(args, signature);
    jboolean result = env()->CallStaticBooleanMethodV(cls, id, args);
    va_end(args);
    failOnException(name);
    return result;
}

std::vector<std::string> takeCalls(jclass cls) {
    std::vector<std::string> calls;
    auto array = static_cast<jobjectArray>(callStaticObject(cls, "takeCalls", "()[Ljava/lang/String;"));
    if (!array) return calls;
    JNIEnv* e = env();
    for (jsize i = 0; i < e->GetArrayLength(array); ++i) {
        auto text = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        const char* chars = e->GetStringUTFChars(text, nullptr);  // the doubles escape non-ASCII
        calls.emplace_back(chars);
        e->ReleaseStringUTFChars(text, chars);
        // Freed inside the loop, so a long list does not pile up local references.
        e->DeleteLocalRef(text);
    }
    e->DeleteLocalRef(array);
    return calls;
}

void configure(jclass cls, const char* sdCardPath, bool network, bool tablet, float density, bool throwing) {
    jstring path = sdCardPath ? env()->NewStringUTF(sdCardPath) : nullptr;
    // Through the dots a float travels as a double and a jboolean as an int; the VM reads them
    // back by the signature.
    callStatic(cls, "configure", "(Ljava/lang/String;ZZFZ)V", path, static_cast<jboolean>(network),
               static_cast<jboolean>(tablet), static_cast<jdouble>(density), static_cast<jboolean>(throwing));
    if (path) env()->DeleteLocalRef(path);
}

struct LogCapture::Lines {
    std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : lines_(std::make_shared<Lines>()) {
    // The sink shares the buffer and does not point at this object, so a thread still logging
    // while the capture is destroyed writes to live memory.
    std::shared_ptr<Lines> lines = lines_;
    tin::setLogSink([lines](tin::LogLevel level, const std::string& tag, const std::string& message) {
        // Indexed by the level's number, so the levels have to stay 0 to 3 in this order.
        static const char kLevels[] = {'D', 'I', 'W', 'E'};
        std::lock_guard<std::mutex> lock(lines->mutex);
        lines->lines.push_back(tag + " " + kLevels[static_cast<int>(level)] + ": " + message);
    });
}

LogCapture::~LogCapture() {
    // The sink is cleared and not set back to an earlier one, so captures cannot be nested.
    tin::setLogSink(nullptr);
}

std::vector<std::string> LogCapture::take() {
    std::lock_guard<std::mutex> lock(lines_->mutex);
    std::vector<std::string> out;
    // Swapping empties the buffer under the lock, so the next take returns just what was logged
    // since.
    out.swap(lines_->lines);
    return out;
}

}  // namespace jnitest
#endif
