#pragma once
// The Director owns the main loop: the running scene, the touch input and
// the mapping between the window's pixels and design units; it drives the
// scheduler, the action manager and the event dispatcher, which live in the
// scene layer (SceneServices) so that nodes need nothing of this floor.
//
// One frame (mainLoop):
//   1. drain the MainQueue (results handed over by worker threads);
//   2. scheduler update (the action manager first, then updates and timers);
//   3. visit the running scene, send the after-visit event, have the renderer
//      execute the queued commands, present;
//   4. apply a pending scene replacement or end();
//   5. drain the autorelease pool.
// Without a GL context (logic-only tests) step 3 sends the after-visit event
// but draws nothing.
//
// Time: with the real clock each frame's dt is the time since the last frame;
// in stepped mode every frame is exactly the fixed frame time, so tests and
// scripted sessions are deterministic.
//
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace tin {

class ActionManager;
class EventDispatcher;
class GLContext;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchInput;

enum class ResolutionPolicy {
    // The whole design resolution is visible, scaled uniformly and centred;
    // borders fill the rest of the window.
    ShowAll,
};

class Director {
public:
    enum class Projection { TwoD, ThreeD };

    // Custom event sent every frame after the running scene was visited
    // (its drawing is queued) and before the queued commands execute.
    static const char* const EVENT_AFTER_VISIT;
    // Custom event sent by resizeWindow() once the new frame size is in
    // place; its user data is the new frame size (a `const Size*`, pixels).
    static const char* const EVENT_WINDOW_RESIZED;

    static Director* getInstance();

    // --- scenes ---------------------------------------------------------
    // Starts the first scene at once; with a scene already running it acts
    // like replaceScene.
    void runWithScene(Scene* scene);
    // The scene becomes the running one at the end of the current frame; the
    // old one exits, is cleaned up and released then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene that replaces the running one at the end of this frame.
    Scene* getNextScene() const { return m_nextScene; }

    // --- main loop ------------------------------------------------------
    // Runs one frame (nothing but the pool drain while the animation is
    // stopped or after end()).
    void mainLoop();
    // Stepped mode: runs `frames` frames.
    void stepFrames(int frames);
    // Stepped mode: runs as many frames as `seconds` holds (rounded).
    void advance(float seconds);
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // Ends the running scene at the end of the frame; the main loop then
    // stops (hasEnded()).
    void end();
    bool hasEnded() const { return m_ended; }

    void setSteppedMode(float frameTime);
    void setRealClockMode();
    bool isStepped() const { return m_stepped; }
    // Stepped mode: each frame first waits for the work the worker threads
    // have taken on (their results then reach this frame), so a scripted
    // session draws the same frames on a fast machine and a slow one. Off
    // by default (tests watch frames while a worker runs); reset() clears it.
    void setWaitForWorkers(bool wait) { m_waitForWorkers = wait; }
    float getSteppedFrameTime() const { return m_frameTime; }
    // The frame pacing the desktop loop aims at (1/60 s).
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }
    float getDeltaTime() const { return m_deltaTime; }
    // Sum of all frames' dt.
    double getTotalTime() const { return m_totalTime; }
    uint64_t getTotalFrames() const { return m_totalFrames; }

    // --- window and design resolution ------------------------------------
    // Not owned. The frame size follows the context's framebuffer.
    void setGLContext(GLContext* context);
    GLContext* getGLContext() const { return m_glContext; }
    // The window in pixels (for logic-only use without a context).
    void setFrameSize(const Size& pixels);
    // What a host calls when its window or surface changed size, at any
    // time between frames: the fingers down are cancelled, the frame size
    // becomes `pixels` and EVENT_WINDOW_RESIZED is sent, so the game lays
    // its scenes out again.
    // The GL context (when there is one) must already report that size.
    // An empty size is refused (logged); the same size again changes nothing.
    void resizeWindow(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    // The window size in design units (the design resolution).
    Size getWinSize() const { return m_designSize; }
    Size getWinSizeInPixels() const { return m_frameSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit.
    float getContentScale() const { return m_scale; }
    // The rectangle of the window (in pixels, origin bottom left) the design
    // area is drawn into.
    const Rect& getViewport() const { return m_viewport; }
    // Window pixels (origin top left, y down) to design units (origin bottom
    // left, y up) and back.
    Vec2 convertToGL(const Vec2& pixelPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // A node drawn after the running scene over the whole window, bars
    // included, in design units of the current scale with (0, 0) at the
    // window's bottom-left corner: the window is getWindowSizeInUnits()
    // large. Retained; null removes it. It takes no touches.
    void setOverlayNode(Node* node);
    Node* getOverlayNode() const { return m_overlay; }
    Size getWindowSizeInUnits() const;

    void setProjection(Projection projection);
    Projection getProjection() const { return m_projection; }
    Mat4 getProjectionMatrix() const;
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }
    TouchInput* getTouchInput() const { return m_touchInput.get(); }

    // Drops the running and pending scenes and everything scheduled, and
    // restores the defaults (stepped mode off, animation on, no context); for
    // tests and for a runner that shuts down.
    void reset();

private:
    Director();
    ~Director();
    float computeDeltaTime();
    void drawScene();
    void applyPendingScene();
    void exitRunningScene();
    void updateViewport();
    void drawOverlay(Renderer* renderer);

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;
    std::unique_ptr<TouchInput> m_touchInput;
    GLContext* m_glContext = nullptr;
    Node* m_overlay = nullptr;

    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ended = false;
    bool m_stepped = false;
    bool m_waitForWorkers = false;
    bool m_nextDeltaZero = true;
    float m_frameTime = 1.0f / 60.0f;
    float m_animationInterval = 1.0f / 60.0f;
    float m_deltaTime = 0.0f;
    double m_totalTime = 0.0;
    uint64_t m_totalFrames = 0;
    std::chrono::steady_clock::time_point m_lastFrame;

    Size m_frameSize{960, 640};
    Size m_designSize{960, 640};
    float m_scale = 1.0f;
    Rect m_viewport{0, 0, 960, 640};
    Projection m_projection = Projection::TwoD;
    Color4F m_clearColor{0, 0, 0, 1};
};

}  // namespace tin
