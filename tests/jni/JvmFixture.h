#pragma once
// One real JVM per test process, started on first use with the Java test
// doubles on its class path and libtintaro_jni as the library they load,
// and the small amount of JNI the tests need to drive and read them.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace jnitest {

JavaVM* vm();
// The main test thread's environment (the thread that started the VM).
JNIEnv* env();

// A global reference to a class of the class path ("a/b/C"); null (and a
// test failure) when it cannot be loaded.
jclass findClass(const char* name);

// Static methods of the doubles; a Java exception fails the test.
void callStatic(jclass cls, const char* name, const char* signature, ...);
jobject callStaticObject(jclass cls, const char* name, const char* signature, ...);
jint callStaticInt(jclass cls, const char* name, const char* signature, ...);
jboolean callStaticBoolean(jclass cls, const char* name, const char* signature, ...);

// The calls a double recorded since the last take, as "thread: method(args)".
std::vector<std::string> takeCalls(jclass cls);
void configure(jclass cls, const char* sdCardPath, bool network, bool tablet, float density, bool throwing);

// Collects every engine log line as "<tag> <D|I|W|E>: <message>" while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> take();

private:
    struct Lines;
    std::shared_ptr<Lines> lines_;
};

}  // namespace jnitest
#endif
