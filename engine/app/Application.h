#pragma once
// The application object: what the platform (the desktop and headless
// runners, the Android start-up hook) drives once the game is linked in.
// The game derives from it and answers three moments: the launch, when the
// Director has its GL context; the trip to the background (the window is
// minimised or hidden, the device's home key); the return to the foreground.
//
// Exactly one application runs at a time: the first one constructed becomes
// the running application until it is destroyed. Main thread only.
#include <memory>

namespace tin {

class GLContext;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null before one is made (or after it went).
    static Application* getRunning();

    // The GL context is on the Director; build the first scene. False when
    // the game cannot start (the runner then ends).
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;

protected:
    // The Director's GL context. Without one (a platform that leaves the
    // view to the game) a window titled `title` of the Director's frame size
    // is opened, kept by the application and handed to the Director. Null,
    // logged, when none can be made.
    GLContext* ensureGLView(const char* title);

private:
    std::unique_ptr<GLContext> m_ownView;
};

// Made by the game (next to its application class); the runners and the
// Android start-up hook call it once.
Application* createApplication();

}  // namespace tin
