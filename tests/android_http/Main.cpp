// The HTTP client's own tests (tests/network) once more, over the Android
// transport: a real JVM whose HttpURLConnection carries every transfer, on
// the library's default transport, against the same real test servers
// (TLS, redirects, silent and endless servers).
//
// With one argument, an address, the program is the exit probe of those
// tests: it sends one request there and returns from main with the
// transfer still in flight.
#ifndef TIN_JNI_TEST_SKIP
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "JavaHttpTransport.h"
#include "QV_JNI_Helper.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "jni/JvmFixture.h"

namespace {

bool startJava() {
    JNIEnv* env = jnitest::env();
    return QV_JNI_Helper::getInstance()->init(env) && tin::JavaHttpTransport::bindClass(env);
}

int exitProbe(const char* url) {
    tin::HttpRequest* request = tin::HttpRequest::create();
    request->setUrl(url);
    request->setResponseCallback([](tin::HttpClient*, tin::HttpResponse*) { std::printf("completed\n"); });
    tin::HttpClient::getInstance()->send(request);
    for (int i = 0; i < 30; ++i) {
        tin::MainQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    tin::AutoreleasePool::getInstance()->clear();
    std::printf("leaving\n");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool probe = argc == 2 && std::strncmp(argv[1], "http", 4) == 0;
    if (!probe) ::testing::InitGoogleTest(&argc, argv);
    if (!startJava()) {
        std::fprintf(stderr, "the JVM or com.common.android.game.UrlConnectionFetch is missing\n");
        return 1;
    }
    if (probe) return exitProbe(argv[1]);
    int rc = RUN_ALL_TESTS();
    tin::AutoreleasePool::getInstance()->clear();
    return rc;
}
#endif
