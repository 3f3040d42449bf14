/*
 * Turns the steps of a host test into JNI calls: most go to static methods of HostShim, while the
 * view's knobs go to the current GLThreadView object through callView. The driver itself keeps
 * nothing but three class references. A touch first makes a round trip to the GL thread to become
 * pixels and is then handed to the shim, so it belongs after create and surface, and a frame has
 * to follow before the game acts on it, as tap and drag arrange. Strings, arrays and pixels come
 * back as C++ copies, and the JNI local references behind them are released here.
 */
#ifndef TIN_JNI_TEST_SKIP
#include "HostDriver.h"

#include <cstdarg>
#include <cstdint>

#include "HostShimNatives.h"
#include "JniConversions.h"
#include "engine/app/Director.h"
#include "jni/JvmFixture.h"

namespace hosttest {

// The natives are registered only when both classes were found. A failed registration is recorded
// as a test failure rather than thrown, so the constructor still completes.
HostDriver::HostDriver() {
    m_shim = jnitest::findClass("tintaro/hosttest/HostShim");
    m_view = jnitest::findClass("tintaro/hosttest/GLThreadView");
    m_sound = jnitest::findClass("tintaro/hosttest/RecordingSoundPlayer");
    if (m_shim && m_view && !registerShimNatives(jnitest::env(), m_shim, m_view))
        ADD_FAILURE() << "cannot register the shim";
}

// The Director belongs to the game's thread, so the conversion runs there and this call blocks
// until it is done. Capturing `design` by reference is fine for that reason.
tin::Vec2 HostDriver::toPixels(const tin::Vec2& design) {
    return onGLThread([&] { return tin::Director::getInstance()->convertToUI(design); });
}

// Only the address crosses into Java, as a long; the function is neither copied nor owned by the
// other side. It must therefore outlive its run, which onGLThread ensures by keeping it on its own
// stack and waiting for the result.
void HostDriver::runOnGLThread(std::function<void()>* task) {
    jnitest::callStatic(m_shim, "runOnGLThread", "(J)V",
                        static_cast<jlong>(reinterpret_cast<intptr_t>(task)));
}

// Asked for anew on each use instead of being kept. The local reference passes to the caller, and
// callView releases it.
jobject HostDriver::view() {
    return jnitest::callStaticObject(m_shim, "view", "()Ltintaro/hosttest/GLThreadView;");
}

namespace {

// A method of the view (void, or int when `result` is given); a Java
// exception fails the test.
void callView(jobject view, const char* name, const char* signature, jint* result, ...) {
    // Takes over the local reference `view` and deletes it on both ways out, so callers can pass
    // view() directly.
    JNIEnv* env = jnitest::env();
    jclass cls = env->GetObjectClass(view);
    jmethodID id = env->GetMethodID(cls, name, signature);
    // DeleteLocalRef is among the few JNI calls allowed while the error of a failed method lookup
    // is still pending. The method ID stays valid without this reference, since the view keeps its
    // class loaded.
    env->DeleteLocalRef(cls);
    if (!id) {
        // The pending NoSuchMethodError has to be cleared before other JNI calls are made.
        // `*result` is left untouched on this path.
        env->ExceptionClear();
        ADD_FAILURE() << "GLThreadView has no " << name << signature;
        env->DeleteLocalRef(view);
        return;
    }
    va_list args;
    va_start(args, result);
    if (result) {
        *result = env->CallIntMethodV(view, id, args);
    } else {
        env->CallVoidMethodV(view, id, args);
    }
    va_end(args);
    // An exception left pending would upset the next JNI call, so it is printed, cleared and
    // turned into a test failure here.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "Java exception in GLThreadView." << name;
    }
    env->DeleteLocalRef(view);
}

}  // namespace

void HostDriver::setDropsContextOnPause(bool drops) {
    callView(view(), "setDropsContextOnPause", "(Z)V", nullptr, static_cast<jboolean>(drops));
}

void HostDriver::setLifecycleGapFrames(int beforePause, int afterResume) {
    callView(view(), "setLifecycleGapFrames", "(II)V", nullptr, static_cast<jint>(beforePause),
             static_cast<jint>(afterResume));
}

void HostDriver::loseContextUnderFrames() {
    callView(view(), "loseContext", "()V", nullptr);
}

void HostDriver::setHasSurface(bool has) {
    callView(view(), "setHasSurface", "(Z)V", nullptr, static_cast<jboolean>(has));
}

int HostDriver::contextsMade() {
    // Stays -1 when the view has no such method, which no real count can be.
    jint made = -1;
    callView(view(), "contextsMade", "()I", &made);
    return made;
}

bool HostDriver::recreate() {
    return jnitest::callStaticBoolean(m_shim, "recreate", "()Z") == JNI_TRUE;
}

int HostDriver::uncollectedOldObjects() {
    return jnitest::callStaticInt(m_shim, "uncollected", "()I");
}

int HostDriver::readsOfOldReaders() {
    return jnitest::callStaticInt(m_shim, "readsOfOldReaders", "()I");
}

int HostDriver::readsOfCurrentReader() {
    return jnitest::callStaticInt(m_shim, "readsNow", "()I");
}

int HostDriver::soundCallsAfterRelease() {
    return jnitest::callStaticInt(m_sound, "callsAfterRelease", "()I");
}

std::vector<std::string> HostDriver::javaLogEntries() {
    static jclass log = jnitest::findClass("android/util/Log");
    std::vector<std::string> out;
    if (!log) return out;
    auto array =
        static_cast<jobjectArray>(jnitest::callStaticObject(log, "takeEntries", "()[Ljava/lang/String;"));
    JNIEnv* env = jnitest::env();
    // A null array gives an empty list. Each element's reference is freed within the loop, so a
    // long log does not pile up local references.
    for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(tin::jni::toStdString(env, text));
        env->DeleteLocalRef(text);
    }
    if (array) env->DeleteLocalRef(array);
    return out;
}

int HostDriver::pickerOpened() {
    return jnitest::callStaticInt(m_shim, "pickerOpened", "()I");
}

void HostDriver::pickFile(const std::string& path, const std::string& name) {
    JNIEnv* env = jnitest::env();
    jstring p = env->NewStringUTF(path.c_str());
    jstring n = env->NewStringUTF(name.c_str());
    jnitest::callStatic(m_shim, "pickFile", "(Ljava/lang/String;Ljava/lang/String;)V", p, n);
    env->DeleteLocalRef(p);
    env->DeleteLocalRef(n);
}

void HostDriver::pickNothing() {
    jnitest::callStatic(m_shim, "pickNothing", "()V");
}

void HostDriver::pickEndless(const std::string& name) {
    JNIEnv* env = jnitest::env();
    jstring n = env->NewStringUTF(name.c_str());
    jnitest::callStatic(m_shim, "pickEndless", "(Ljava/lang/String;)V", n);
    env->DeleteLocalRef(n);
}

void HostDriver::pickUnreadable(const std::string& name, int atByte, const std::string& why) {
    JNIEnv* env = jnitest::env();
    jstring n = env->NewStringUTF(name.c_str());
    jstring w = env->NewStringUTF(why.c_str());
    jnitest::callStatic(m_shim, "pickUnreadable", "(Ljava/lang/String;ILjava/lang/String;)V", n, atByte, w);
    env->DeleteLocalRef(n);
    env->DeleteLocalRef(w);
}

bool HostDriver::create(const std::string& writablePath) {
    JNIEnv* env = jnitest::env();
    jstring writable = env->NewStringUTF(writablePath.c_str());
    jstring resources = env->NewStringUTF(TIN_RESOURCES_DIR);
    // JNI's variadic calls read an F argument as a double, hence the cast of the frame time; down
    // and up do the same with their coordinates.
    jboolean ok = jnitest::callStaticBoolean(m_shim, "create", "(Ljava/lang/String;Ljava/lang/String;F)Z",
                                             writable, resources, static_cast<jdouble>(kFrameTime));
    env->DeleteLocalRef(writable);
    env->DeleteLocalRef(resources);
    return ok == JNI_TRUE;
}

bool HostDriver::surface(int width, int height) {
    return jnitest::callStaticBoolean(m_shim, "surface", "(II)Z", width, height) == JNI_TRUE;
}

void HostDriver::loseSurface() {
    jnitest::callStatic(m_shim, "loseSurface", "()V");
}

void HostDriver::resize(int width, int height) {
    jnitest::callStatic(m_shim, "resize", "(II)V", width, height);
}

void HostDriver::frames(int count) {
    jnitest::callStatic(m_shim, "frames", "(I)V", count);
}

void HostDriver::down(int id, const tin::Vec2& design) {
    tin::Vec2 p = toPixels(design);
    jnitest::callStatic(m_shim, "down", "(IFF)V", id, static_cast<jdouble>(p.x), static_cast<jdouble>(p.y));
}

void HostDriver::up(int id, const tin::Vec2& design) {
    tin::Vec2 p = toPixels(design);
    jnitest::callStatic(m_shim, "up", "(IFF)V", id, static_cast<jdouble>(p.x), static_cast<jdouble>(p.y));
}

// Shared by move and cancel; `method` must name a shim method taking ([I[F[F)V. The three arrays
// run in parallel: index i holds the id, x and y of one pointer. Each point costs its own round
// trip to the GL thread.
void HostDriver::pointers(const char* method, const std::vector<std::pair<int, tin::Vec2>>& points) {
    JNIEnv* env = jnitest::env();
    jsize n = static_cast<jsize>(points.size());
    std::vector<jint> ids;
    std::vector<jfloat> xs, ys;
    for (const auto& point : points) {
        tin::Vec2 p = toPixels(point.second);
        ids.push_back(point.first);
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    jintArray idArray = env->NewIntArray(n);
    jfloatArray xArray = env->NewFloatArray(n);
    jfloatArray yArray = env->NewFloatArray(n);
    env->SetIntArrayRegion(idArray, 0, n, ids.data());
    env->SetFloatArrayRegion(xArray, 0, n, xs.data());
    env->SetFloatArrayRegion(yArray, 0, n, ys.data());
    jnitest::callStatic(m_shim, method, "([I[F[F)V", idArray, xArray, yArray);
    // drag comes through here once per frame without returning to Java in between, so nothing else
    // would free these references meanwhile.
    env->DeleteLocalRef(idArray);
    env->DeleteLocalRef(xArray);
    env->DeleteLocalRef(yArray);
}

void HostDriver::move(const std::vector<std::pair<int, tin::Vec2>>& points) {
    pointers("move", points);
}

void HostDriver::cancel(const std::vector<std::pair<int, tin::Vec2>>& points) {
    pointers("cancel", points);
}

void HostDriver::tap(const tin::Vec2& design) {
    down(0, design);
    // Lets the game see the press in a frame of its own before the release arrives.
    frames(1);
    up(0, design);
    frames(1);
}

void HostDriver::drag(const tin::Vec2& from, const tin::Vec2& to, float seconds) {
    // One move per frame, rounded to the nearest count: 0.5 s at 1/60 s gives 30 moves. The
    // minimum of one makes even a drag of zero seconds reach `to`, and the last move (i == steps)
    // lands exactly there, so the finger lifts where it already is.
    int steps = std::max(1, static_cast<int>(seconds / kFrameTime + 0.5f));
    down(0, from);
    for (int i = 1; i <= steps; ++i) {
        move({{0, from.lerp(to, static_cast<float>(i) / steps)}});
        frames(1);
    }
    up(0, to);
    frames(1);
}

void HostDriver::back() {
    jnitest::callStatic(m_shim, "back", "()V");
}

bool HostDriver::pause() {
    return jnitest::callStaticBoolean(m_shim, "pause", "()Z") == JNI_TRUE;
}

void HostDriver::resume() {
    jnitest::callStatic(m_shim, "resume", "()V");
}

void HostDriver::finishAndExit() {
    jnitest::callStatic(m_shim, "finishAndExit", "()V");
}

int HostDriver::endedCalls() {
    return jnitest::callStaticInt(m_shim, "endedCalls", "()I");
}

std::vector<unsigned char> HostDriver::pixels(int* width, int* height) {
    JNIEnv* env = jnitest::env();
    *width = jnitest::callStaticInt(m_shim, "width", "()I");
    *height = jnitest::callStaticInt(m_shim, "height", "()I");
    auto array = static_cast<jbyteArray>(jnitest::callStaticObject(m_shim, "pixels", "()[B"));
    std::vector<unsigned char> bottomUp;
    // The caller's width and height are already set at this point, even though the picture is
    // empty.
    if (!array) return bottomUp;
    bottomUp.resize(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bottomUp.size()),
                            reinterpret_cast<jbyte*>(bottomUp.data()));
    env->DeleteLocalRef(array);
    // GL reads from the bottom; the tests think from the top, like the screenshots.
    size_t row = static_cast<size_t>(*width) * 4;
    std::vector<unsigned char> topDown(bottomUp.size());
    // Row y is taken from row height - 1 - y: in a frame 640 high, the top row 0 comes from row
    // 639 of what GL read. The array must hold width * height * 4 bytes for these offsets to fit.
    for (int y = 0; y < *height; ++y) {
        std::copy_n(&bottomUp[static_cast<size_t>(*height - 1 - y) * row], row,
                    &topDown[static_cast<size_t>(y) * row]);
    }
    return topDown;
}

std::vector<std::string> HostDriver::soundCalls() {
    return jnitest::takeCalls(m_sound);
}

}  // namespace hosttest
#endif
