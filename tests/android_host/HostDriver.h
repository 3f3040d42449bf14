#pragma once
// Drives tintaro.hosttest.HostShim from the test, whose thread is the UI
// thread: lifecycle calls go through the activity's GameLifecycle, touches
// and the back key are queued to the view's GL thread (a GLThreadView, the
// stand-in for GLSurfaceView), which runs the game. Whatever the test reads
// of the game or of GL it reads on that thread too (onGLThread).
// Positions are given in design units and sent as the view's pixels.
#ifndef TIN_JNI_TEST_SKIP
#include <jni.h>

#include <functional>
#include <future>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"

namespace hosttest {

constexpr float kFrameTime = 1.0f / 60.0f;

class HostDriver {
public:
    HostDriver();
    // onCreate: library, doubles, writable folder (false when refused).
    bool create(const std::string& writablePath);
    // A new surface and context; the renderer's created + changed.
    bool surface(int width, int height);
    void loseSurface();
    // The same surface reported at another size, as the view does when the
    // navigation bar hides or the phone turns.
    void resize(int width, int height);
    void frames(int count);
    void seconds(float s) { frames(static_cast<int>(s / kFrameTime + 0.5f)); }
    void down(int id, const tin::Vec2& design);
    void up(int id, const tin::Vec2& design);
    void move(const std::vector<std::pair<int, tin::Vec2>>& pointers);
    void cancel(const std::vector<std::pair<int, tin::Vec2>>& pointers);
    void tap(const tin::Vec2& design);
    void drag(const tin::Vec2& from, const tin::Vec2& to, float seconds);
    void back();
    // The activity's onPause (false when the game did not pause in time).
    bool pause();
    void resume();
    int endedCalls();
    // The activity finishes and ends the process (System.exit); no return.
    void finishAndExit();

    // The view's knobs (GLThreadView): the device releases the context on
    // every pause; frames drawn after the game's pause event and before the
    // view's pause, and after the view's resume and before the game's
    // resume event; a context lost under the frames; the window's surface
    // destroyed and made again; the contexts the view made so far.
    void setDropsContextOnPause(bool drops);
    void setLifecycleGapFrames(int beforePause, int afterResume);
    void loseContextUnderFrames();
    void setHasSurface(bool has);
    int contextsMade();

    // The activity destroyed and made again, with a new reader, player and
    // device-services object (false when the new one did not come up).
    bool recreate();
    // Readers and players of destroyed activities still reachable after
    // collections (a global reference holds them).
    int uncollectedOldObjects();
    int readsOfOldReaders();
    int readsOfCurrentReader();
    int soundCallsAfterRelease();

    // The stand-in system picker: how often the game asked it, and its
    // answer as the activity result on the UI thread (this one): the file at
    // `path` as picked content, nothing, or content that cannot be opened
    // (atByte < 0) or breaks off after `atByte` bytes, or content that never ends.
    int pickerOpened();
    // The Java log's entries ("priority/tag: message @thread") since the last call.
    static std::vector<std::string> javaLogEntries();
    void pickFile(const std::string& path, const std::string& name);
    void pickNothing();
    void pickEndless(const std::string& name);
    void pickUnreadable(const std::string& name, int atByte, const std::string& why);

    // Runs `task` on the GL thread, between two frames, and returns its result.
    template <typename Task>
    auto onGLThread(Task task) -> decltype(task()) {
        using Result = decltype(task());
        std::promise<Result> done;
        std::function<void()> run = [&] {
            if constexpr (std::is_void_v<Result>) {
                task();
                done.set_value();
            } else {
                done.set_value(task());
            }
        };
        runOnGLThread(&run);
        return done.get_future().get();
    }
    // The surface, RGBA, row 0 at the top.
    std::vector<unsigned char> pixels(int* width, int* height);
    std::vector<std::string> soundCalls();

private:
    void pointers(const char* method, const std::vector<std::pair<int, tin::Vec2>>& points);
    void runOnGLThread(std::function<void()>* task);
    tin::Vec2 toPixels(const tin::Vec2& design);
    jobject view();
    jclass m_shim;
    jclass m_view;
    jclass m_sound;
};

}  // namespace hosttest
#endif
