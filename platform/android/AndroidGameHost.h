#pragma once
// What the Java host's calls do to the game. Every call comes on the view's
// GL thread, which is the game's main thread, with the context current
// (except start, which only records the configuration).
//
//   surfaceCreated   first time: nothing yet (the size comes next); again:
//                    the context was recreated, so every GL object is made
//                    again (GLResource) before the next frame;
//   surfaceChanged   the surface's size in pixels; the first one launches
//                    the game (the application object, its first scene);
//   drawFrame        one frame of the Director; false once the game ended
//                    (its threads are stopped then; the Java side finishes
//                    the activity and ends the process);
//   touches          pixel positions of the view (origin top left);
//   back             the back key, as a press and a release;
//   pause            the game goes to the background: the colouring scene
//                    writes its progress before this returns, and whatever
//                    only the context holds (a painting) is read back and
//                    kept until a new context has it back or the first frame
//                    after the resume shows the old context survived (the
//                    view still draws frames before it lets the context go);
//   resume           the game comes back, at the next frame (when the
//                    context, recreated or not, is current again).
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AndroidGLContext.h"
#include "JavaAssetReader.h"
#include "engine/audio/AudioBackend.h"

namespace tin {

struct PixelTouch {
    int id;
    float x, y;
};

class AndroidGameHost {
public:
    static AndroidGameHost* getInstance();

    // The folder the game writes to: absolute, else refused (false, logged).
    bool setWritablePath(const std::string& path);
    // The Java player the game's sound goes to (a global reference is kept,
    // the one of the player before released). Any thread: a player handed
    // over after the launch (a recreated activity's) takes the game's sound,
    // its music included, at the next call on the GL thread.
    void setSoundPlayer(JNIEnv* env, jobject player);
    // The engine's sound device on Android: a back end over that player
    // (silent, logged, without one).
    std::unique_ptr<AudioBackend> makeSoundBackend();
    // The reader of the shipped files; from the launch on, FileUtils reads
    // the resource root through the one handed over last (any thread).
    void setAssetReader(std::shared_ptr<const JavaAssetReader> reader) { m_assets->set(std::move(reader)); }
    // A fixed frame time (seconds) for replayed or tested sessions, set before
    // the launch; 0 for the real clock. With one, the session is a scripted
    // one, as on the headless runner: frames wait for the game's worker
    // threads and random choices follow the scripted sequence.
    void setFrameTime(float seconds) { m_frameTime = seconds; }

    void surfaceCreated();
    void surfaceChanged(int width, int height);
    bool drawFrame();
    void touchesBegan(const std::vector<PixelTouch>& touches);
    void touchesMoved(const std::vector<PixelTouch>& touches);
    void touchesEnded(const std::vector<PixelTouch>& touches);
    void touchesCancelled(const std::vector<PixelTouch>& touches);
    void backKey();
    void pause();
    void resume();

    bool isLaunched() const { return m_launched; }
    AndroidGLContext* getContext() { return &m_context; }

private:
    AndroidGameHost() = default;
    void launch();
    bool acceptsInput() const;
    // A player handed over since the sound device was made, given the sound.
    void takeNewSoundPlayer();
    // The game ended: every thread it started ends now, before the activity
    // ends the process (a thread still attached to the VM when the VM goes
    // down never ends, and whoever joins it then waits for ever).
    void stopGameThreads();

    AndroidGLContext m_context;
    std::mutex m_playerMutex;
    jobject m_soundPlayer = nullptr;  // guarded by m_playerMutex
    bool m_newSoundPlayer = false;    // guarded by m_playerMutex
    std::shared_ptr<AssetReaderSlot> m_assets = std::make_shared<AssetReaderSlot>();
    float m_frameTime = 0.0f;
    int m_surfacesCreated = 0;
    bool m_launched = false;
    bool m_failed = false;
    bool m_paused = false;
    bool m_resumePending = false;
    bool m_holdsSavedContents = false;
    bool m_threadsStopped = false;
};

}  // namespace tin
