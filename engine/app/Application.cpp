/*
 * Remembers the first application constructed as the running one and opens a window when the
 * Director has no GL context yet. The application owns that window and the Director only borrows
 * it.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"

namespace tin {

namespace {
Application* g_running = nullptr;
}

Application::Application() {
    if (g_running) {
        TIN_LOGW("app", "an application is already running; the new one is not the running one");
        return;
    }
    g_running = this;
}

Application::~Application() {
    if (g_running == this) g_running = nullptr;
    // The member is destroyed after this body, so the Director must let go of the window first. A
    // context that came from elsewhere is left in place.
    if (m_ownView && Director::getInstance()->getGLContext() == m_ownView.get())
        Director::getInstance()->setGLContext(nullptr);
}

Application* Application::getRunning() {
    return g_running;
}

GLContext* Application::ensureGLView(const char* title) {
    Director* director = Director::getInstance();
    if (director->getGLContext()) return director->getGLContext();
    const Size frame = director->getFrameSize();
    m_ownView = GLContext::createWindow(title, static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!m_ownView) {
        TIN_LOGE("app", "no GL view could be made; the game runs without drawing");
        return nullptr;
    }
    director->setGLContext(m_ownView.get());
    return m_ownView.get();
}

}  // namespace tin
