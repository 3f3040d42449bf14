// The natives of com.common.android.game.GameNatives: the Java host's view
// and activity reach the game through them, on the view's GL thread.
#include <jni.h>

#include <vector>

#include "AndroidGameHost.h"
#include "JavaPagePicker.h"
#include "JniConversions.h"
#include "JniLog.h"
#include "QV_JNI_Helper.h"

using tin::AndroidGameHost;
using tin::PixelTouch;

namespace {

AndroidGameHost* host() {
    return AndroidGameHost::getInstance();
}

// The Java objects are called back later, from other threads too: the VM
// must be known even if the activity has not handed it over yet.
void keepVm(JNIEnv* env) {
    // A VM that is already known stays as it is; init runs only for the first object handed over.
    if (!QV_JNI_Helper::getInstance()->getJavaVM()) QV_JNI_Helper::getInstance()->init(env);
}

// The pointers of one motion event; arrays of different lengths (a caller's
// fault) give the pointers all three describe.
std::vector<PixelTouch> pointers(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<PixelTouch> touches;
    // The empty list still goes on to the host, as a touch event without pointers.
    if (!ids || !xs || !ys) {
        tin::jni::logError("touches without their pointer arrays ignored");
        return touches;
    }
    // The shortest array sets the count: 3 ids with 2 xs and 3 ys give 2 pointers. Asking
    // GetFloatArrayRegion for more than an array holds would leave a Java exception pending.
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < count) count = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < count) count = env->GetArrayLength(ys);
    std::vector<jint> idValues(static_cast<size_t>(count));
    std::vector<jfloat> xValues(static_cast<size_t>(count)), yValues(static_cast<size_t>(count));
    // The region calls copy into the vectors, so no array elements stay pinned and nothing has to
    // be released on return.
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        touches.push_back({idValues[i], xValues[i], yValues[i]});
    }
    return touches;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_common_android_game_GameNatives_nativeSetWritablePath(JNIEnv* env, jclass,
                                                                                          jstring path) {
    // False tells Java that the path was not absolute; the folder set before, if there was one,
    // then stays in use.
    return host()->setWritablePath(tin::jni::toStdString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSetAssetReader(JNIEnv* env, jclass,
                                                                                     jobject reader) {
    keepVm(env);
    // A file read in progress holds its own shared pointer to the earlier reader, so replacing it
    // here does not end that reader's life under the read. One reader must be in place before the
    // first usable surface size, because the launch sets up the APK file source only if it finds
    // one.
    host()->setAssetReader(std::make_shared<tin::JavaAssetReader>(env, reader));
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSetSoundPlayer(JNIEnv* env, jclass,
                                                                                     jobject player) {
    // The VM comes first: the host gets its JNIEnv through QV_JNI_Helper when it builds the sound
    // back end over this player.
    keepVm(env);
    host()->setSoundPlayer(env, player);
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSetPagePicker(JNIEnv* env, jclass,
                                                                                    jobject picker) {
    keepVm(env);
    tin::setPagePicker(env, picker);
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeImportPageImage(JNIEnv* env, jclass,
                                                                                      jobject stream,
                                                                                      jstring name) {
    // The stream is a local reference, valid only on this thread and until this native returns.
    tin::importPageImageStream(env, stream, tin::jni::toStdString(env, name));
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativePageImageUnreadable(JNIEnv* env, jclass,
                                                                                          jstring name,
                                                                                          jstring why) {
    tin::refusePageImage(tin::jni::toStdString(env, name), tin::jni::toStdString(env, why));
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSetFrameTime(JNIEnv*, jclass,
                                                                                   jfloat seconds) {
    // Zero, a negative number and NaN all fail the comparison and become 0, the real clock; 0.02
    // would step the game by 20 ms a frame. The launch reads the value once, so it has to be set
    // before the first surface size arrives.
    host()->setFrameTime(seconds > 0.0f ? seconds : 0.0f);
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSurfaceCreated(JNIEnv*, jclass) {
    // The host counts these calls to tell a new context from the first one, so there must be
    // exactly one for each context created, and none for a mere change of size.
    host()->surfaceCreated();
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                     jint width,
                                                                                     jint height) {
    // The launch runs inside this call, so the first usable size returns only after the game's
    // start-up. A size of zero or less is ignored and launches nothing, and a launch that failed
    // is not tried again.
    host()->surfaceChanged(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_common_android_game_GameNatives_nativeDrawFrame(JNIEnv*, jclass) {
    // Before the launch this gives true without drawing anything, so the view keeps asking; after
    // a failed launch it gives false, just as after the game's end.
    return host()->drawFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeTouchBegan(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    // The inner braces make one PixelTouch and the outer ones the list around it, since the host
    // takes lists even for a single pointer.
    host()->touchesBegan({{id, x, y}});
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeTouchesMoved(JNIEnv* env, jclass,
                                                                                   jintArray ids,
                                                                                   jfloatArray xs,
                                                                                   jfloatArray ys) {
    // One call carries the pointers of the whole motion event, so the game gets them together
    // rather than as separate moves.
    host()->touchesMoved(pointers(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeTouchEnded(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    host()->touchesEnded({{id, x, y}});
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeTouchesCancelled(JNIEnv* env, jclass,
                                                                                       jintArray ids,
                                                                                       jfloatArray xs,
                                                                                       jfloatArray ys) {
    // Like the other touches, these are dropped while the game is paused, not yet launched or
    // ended.
    host()->touchesCancelled(pointers(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeBackKey(JNIEnv*, jclass) {
    host()->backKey();
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativePause(JNIEnv*, jclass) {
    // This returns only after the GL contents are read back, so the view must call it while its
    // context is still current. A second pause without a resume between them does nothing.
    host()->pause();
}

JNIEXPORT void JNICALL Java_com_common_android_game_GameNatives_nativeResume(JNIEnv*, jclass) {
    // Only a mark is set here; the next drawFrame brings the game to the foreground. Without a
    // pause before it, the call has no effect.
    host()->resume();
}

}  // extern "C"
