/*
 * Runs each HTTP job as a blocking Java fetch on a detached thread of its own and hands the
 * outcome to the client's callback. bindClass() has to succeed first: it fills s_class, which the
 * workers then read without a lock. add() starts a thread holding a share of the Shared state,
 * where work() builds the Java object, runs it, copies its fields out and calls done. The
 * destructor goes through stop(), which sets a flag and cancels the registered fetches. One mutex
 * guards the flag, the set of fetches and the delivery.
 */
#include "JavaHttpTransport.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "JniConversions.h"
#include "QV_JNI_Helper.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"

namespace tin {

namespace {

const char* const kTag = "http";
const char* const kFetchClass = "com/common/android/game/UrlConnectionFetch";

// Written once by bindClass() and not released afterwards. The method and field IDs stay valid
// only while the class is loaded, which the global reference ensures.
struct FetchClass {
    jclass cls = nullptr;  // a global reference
    jmethodID construct = nullptr;
    jmethodID run = nullptr;
    jmethodID cancel = nullptr;
    jfieldID code = nullptr;
    jfieldID body = nullptr;
    jfieldID error = nullptr;
};

std::mutex s_classMutex;
FetchClass s_class;
// Set after s_class is complete, so a thread that reads true here also sees the finished members
// without taking s_classMutex.
std::atomic<bool> s_classBound{false};

// Clears a pending exception; true when there was one.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A Java int has 32 bits while long may have 64: there 3000000000 becomes 2147483647 instead of
// wrapping to a negative number, and -5 becomes 0.
jint clampToInt(long value) {
    if (value < 0) return 0;
    return value > 0x7fffffffL ? 0x7fffffff : static_cast<jint>(value);
}

}  // namespace

// A failure is not remembered, so a later call tries the lookup again; after a success the call
// returns at once.
bool JavaHttpTransport::bindClass(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(s_classMutex);
    if (s_classBound) return true;
    if (!env) return false;
    jni::ScopedLocalRef<jclass> local(env, env->FindClass(kFetchClass));
    if (threw(env) || !local.get()) {
        TIN_LOGE(kTag, "no class %s: downloads fail on this device", kFetchClass);
        return false;
    }
    FetchClass c;
    c.construct =
        env->GetMethodID(local.get(), "<init>",
                         "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;IIJLjava/lang/String;)V");
    // Each lookup runs only if the one before it succeeded, because a failed one leaves an
    // exception pending and JNI forbids further lookups until it is cleared. Testing the last
    // member, error, therefore covers the whole chain.
    c.run = c.construct ? env->GetMethodID(local.get(), "run", "()Z") : nullptr;
    c.cancel = c.run ? env->GetMethodID(local.get(), "cancel", "()V") : nullptr;
    c.code = c.cancel ? env->GetFieldID(local.get(), "code", "I") : nullptr;
    c.body = c.code ? env->GetFieldID(local.get(), "body", "[B") : nullptr;
    c.error = c.body ? env->GetFieldID(local.get(), "error", "Ljava/lang/String;") : nullptr;
    if (threw(env) || !c.error) {
        TIN_LOGE(kTag, "%s lacks a member the transport calls: downloads fail on this device", kFetchClass);
        return false;
    }
    // The local reference is valid only on this thread and goes at the end of the scope; the
    // workers need a global one.
    c.cls = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!c.cls) return false;
    s_class = c;
    s_classBound = true;
    return true;
}

bool JavaHttpTransport::isClassBound() {
    return s_classBound;
}

// Owned jointly by the transport and its worker threads, so a thread still blocked in a fetch
// finds its mutex and flag intact after the transport is gone.
struct JavaHttpTransport::Shared {
    Done done;
    std::mutex mutex;
    bool stopped = false;
    std::set<jobject> fetching;  // global references of the fetches in flight

    // The calling thread's VM (attaching it), or null with the reason in `error`.
    static JNIEnv* env(std::string* error) {
        if (!s_classBound) {
            *error = std::string("no ") + kFetchClass + " class bound: the request cannot be made";
            return nullptr;
        }
        JNIEnv* e = QV_JNI_Helper::getInstance()->getJNIEnv();
        if (!e) *error = "no Java VM: the request cannot be made";
        return e;
    }

    // Returns a global reference that the caller must delete, since stop() uses it from another
    // thread; null when Java threw, with the exception already cleared.
    jobject newFetch(JNIEnv* env, const HttpJob& job) {
        jni::ScopedLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
        jni::ScopedLocalRef<jobjectArray> headers(
            env, env->NewObjectArray(static_cast<jsize>(job.headers.size()), stringClass.get(), nullptr));
        if (threw(env) || !headers.get()) return nullptr;
        for (size_t i = 0; i < job.headers.size(); ++i) {
            // Released on each turn, so a long header list does not pile up local references.
            jni::ScopedLocalRef<jstring> line(env, jni::newJavaString(env, job.headers[i].c_str()));
            env->SetObjectArrayElement(headers.get(), static_cast<jsize>(i), line.get());
        }
        jni::ScopedLocalRef<jstring> url(env, jni::newJavaString(env, job.url.c_str()));
        jni::ScopedLocalRef<jstring> agent(env, jni::newJavaString(env, job.userAgent.c_str()));
        jni::ScopedLocalRef<jstring> ca(env, jni::newJavaString(env, job.caFile.c_str()));
        // The arguments pass through "..." unconverted, so their types and order must match the
        // constructor signature in bindClass(): two ints for the time-outs, then a long for the
        // body limit.
        jni::ScopedLocalRef<jobject> fetch(
            env, env->NewObject(s_class.cls, s_class.construct, url.get(), headers.get(), agent.get(),
                                clampToInt(job.connectTimeoutMs), clampToInt(job.totalTimeoutMs),
                                static_cast<jlong>(job.maxBodySize), ca.get()));
        if (threw(env) || !fetch.get()) return nullptr;
        return env->NewGlobalRef(fetch.get());
    }

    // Runs the fetch on this thread; false when the transport stopped meanwhile.
    bool fetch(JNIEnv* env, const HttpJob& job, HttpResult* result) {
        jobject fetch = newFetch(env, job);
        if (!fetch) {
            result->error = "cannot start the transfer";
            // True although nothing ran: the failure is a result that work() still has to deliver.
            return true;
        }
        {
            // Testing the flag and registering under one lock leaves no gap: either stop() came
            // first and the transfer never starts, or stop() finds the fetch in the set and
            // cancels it.
            std::lock_guard<std::mutex> lock(mutex);
            if (stopped) {
                env->DeleteGlobalRef(fetch);
                return false;
            }
            fetching.insert(fetch);
        }
        const bool succeeded = env->CallBooleanMethod(fetch, s_class.run) == JNI_TRUE;
        if (threw(env)) {
            result->error = "the transfer threw a Java exception";
        } else {
            readResult(env, fetch, succeeded, result);
        }
        {
            // Unregistered before its reference is deleted, so stop() cannot call cancel on a dead
            // reference.
            std::lock_guard<std::mutex> lock(mutex);
            fetching.erase(fetch);
        }
        env->DeleteGlobalRef(fetch);
        return true;
    }

    static void readResult(JNIEnv* env, jobject fetch, bool succeeded, HttpResult* result) {
        result->succeeded = succeeded;
        result->code = env->GetIntField(fetch, s_class.code);
        jni::ScopedLocalRef<jbyteArray> body(
            env, static_cast<jbyteArray>(env->GetObjectField(fetch, s_class.body)));
        if (body.get()) {
            const jsize size = env->GetArrayLength(body.get());
            result->body.resize(static_cast<size_t>(size));
            if (size > 0)
                env->GetByteArrayRegion(body.get(), 0, size, reinterpret_cast<jbyte*>(result->body.data()));
        }
        jni::ScopedLocalRef<jstring> error(env,
                                           static_cast<jstring>(env->GetObjectField(fetch, s_class.error)));
        result->error = jni::toStdString(env, error.get());
        // Keeps the error text consistent with the outcome: a failure has some text, a success has
        // none.
        if (!result->succeeded && result->error.empty()) result->error = "the transfer failed";
        if (result->succeeded) result->error.clear();
    }

    void work(HttpJob job) {
        lowerCurrentThreadPriority();
        HttpResult result;
        result.id = job.id;
        JNIEnv* e = env(&result.error);
        // Without an environment the job falls through and is delivered with the reason in error;
        // a false from fetch() means the transport stopped, so nothing is delivered.
        if (e && !fetch(e, job, &result)) return;
        // Held across done, so stop() waits for a delivery under way and none begins after it. The
        // callback must therefore not destroy this transport: stop() would lock the same mutex
        // again on the same thread.
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped) return;
        if (!result.succeeded) TIN_LOGI(kTag, "GET %s failed: %s", job.url.c_str(), result.error.c_str());
        done(std::move(result));
    }

    void stop() {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        if (fetching.empty()) return;
        std::string error;
        JNIEnv* e = env(&error);
        if (!e) return;
        for (jobject fetch : fetching) {
            e->CallVoidMethod(fetch, s_class.cancel);
            // Clears what cancel may have thrown, so the next fetch can be cancelled too.
            threw(e);
        }
    }
};

JavaHttpTransport::JavaHttpTransport(Done done) : m_shared(std::make_shared<Shared>()) {
    m_shared->done = std::move(done);
}

JavaHttpTransport::~JavaHttpTransport() {
    m_shared->stop();
}

void JavaHttpTransport::add(HttpJob job) {
    // The thread captures this share and not the transport itself, which may be destroyed while
    // the thread runs.
    std::shared_ptr<Shared> shared = m_shared;
    std::thread([shared, job]() mutable { shared->work(std::move(job)); }).detach();
}

std::unique_ptr<HttpTransport> createDefaultHttpTransport(HttpTransport::Done done) {
    // A client made on a thread Java called into can still find the class.
    if (!JavaHttpTransport::isClassBound())
        JavaHttpTransport::bindClass(QV_JNI_Helper::getInstance()->getJNIEnv());
    // Made even when the class could not be bound; each job then reports that as its error.
    return std::make_unique<JavaHttpTransport>(std::move(done));
}

}  // namespace tin
