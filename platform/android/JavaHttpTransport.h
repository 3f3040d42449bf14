#pragma once
// The HTTP client's transport on Android: the platform's own HTTP stack
// (HttpURLConnection, through com.common.android.game.UrlConnectionFetch),
// which brings the device's certificate store; no libcurl is shipped.
//
// Every transfer runs on a worker thread of its own, attached to the Java VM
// (QV_JNI_Helper), which blocks in the fetch; the client runs at most
// kMaxTransfers at once. The fetch applies the client's limits: connect and
// total time-outs, the body limit, http and https only, TLS verified, at
// most 5 redirects within the request's scheme, host and port.
//
// Destroying the transport cancels the fetches in flight and returns without
// joining their threads: a thread may be blocked in a connect, and at exit a
// join would wait for a thread that waits for the VM. The threads end on
// their own, and no result is delivered once the destructor has returned.
#include <jni.h>

#include <memory>

#include "engine/network/HttpTransport.h"

namespace tin {

class JavaHttpTransport : public HttpTransport {
public:
    // Looks the Java class up through `env`'s class loader (call it on a
    // thread Java called into, where the application's classes are found),
    // once; false (logged) when it is not there.
    static bool bindClass(JNIEnv* env);
    static bool isClassBound();

    explicit JavaHttpTransport(Done done);
    ~JavaHttpTransport() override;
    JavaHttpTransport(const JavaHttpTransport&) = delete;
    JavaHttpTransport& operator=(const JavaHttpTransport&) = delete;

    void add(HttpJob job) override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace tin
