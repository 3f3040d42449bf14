/*
 * Runs the game frame by frame and keeps the mapping between window pixels and design units. Each
 * pass of mainLoop() fixes the frame's dt, runs worker results and scheduled updates, draws, and
 * only then swaps scenes or ends, so a scene is not torn down in the middle of its own update or
 * visit. Drawing queues commands on the Renderer that execute together in render(), so GL state
 * changes must be queued in order as well. Scene and overlay pointers are held by manual retain
 * and release. Size changes end in updateViewport(), which derives the scale and rectangle the
 * conversions use.
 */
#include "engine/app/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TouchInput.h"
#include "engine/platform/GLContext.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"
#include "engine/scene/actions/ActionManager.h"

namespace tin {

const char* const Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* const Director::EVENT_WINDOW_RESIZED = "director_window_resized";

namespace {
// A stall (a debugger, a slow disk) must not make every running action jump
// to its end in one frame.
constexpr float kMaxRealFrameTime = 0.25f;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() (in static caches) still
    // reach their scheduler and dispatcher in their destructors.
    static Director* director = new Director();
    return director;
}

// Members are initialised in declaration order, so m_eventDispatcher must stay declared before
// m_touchInput, which is built from it.
Director::Director()
    : m_scheduler(SceneServices::getInstance()->getScheduler()),
      m_actionManager(SceneServices::getInstance()->getActionManager()),
      m_eventDispatcher(SceneServices::getInstance()->getEventDispatcher()),
      m_touchInput(new TouchInput(m_eventDispatcher)) {
    updateViewport();
}

// Defined here because the header only forward-declares TouchInput, and unique_ptr needs the
// complete type to delete it.
Director::~Director() = default;

// --- scenes --------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    TIN_ASSERT(scene != nullptr, "runWithScene: null scene");
    if (!scene) return;
    if (m_runningScene) {
        TIN_LOGW("director", "runWithScene while a scene runs; replacing it at the end of the frame");
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter(), so a replaceScene() made from inside that callback finds a running
    // scene and queues, instead of coming back here to start a second one.
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionFinished();
}

void Director::replaceScene(Scene* scene) {
    TIN_ASSERT(scene != nullptr, "replaceScene: null scene");
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // Retained before the earlier pending scene is released, so passing the same scene twice
    // cannot drop its last reference. The last call in a frame wins; a scene it displaces is
    // released without being entered.
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::exitRunningScene() {
    if (!m_runningScene) return;
    Scene* old = m_runningScene;
    // Cleared first, so getRunningScene() returns null while onExit() and cleanup() run. The
    // release comes last because it may destroy the scene; it gives back the reference taken by
    // runWithScene() or replaceScene().
    m_runningScene = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
}

void Director::applyPendingScene() {
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    // Cleared before any callback runs, so a replaceScene() from the new scene's onEnter() is kept
    // as the pending scene of the following frame. The reference taken in replaceScene() passes to
    // m_runningScene without another retain.
    m_nextScene = nullptr;
    exitRunningScene();
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionFinished();
}

// --- main loop -----------------------------------------------------------------

void Director::mainLoop() {
    if (m_ended || !m_animating) {
        // Neither time nor the frame count moves here, but the pool is still drained so that
        // objects autoreleased between calls do not pile up.
        AutoreleasePool::getInstance()->clear();
        return;
    }
    m_deltaTime = computeDeltaTime();
    m_totalTime += m_deltaTime;
    // Published before the scheduler runs, so updates in this frame read a total that already
    // includes its dt.
    SceneServices::getInstance()->setTotalTime(m_totalTime);
    ++m_totalFrames;

    // Long enough for any segmentation on a slow machine; a worker that
    // hangs is logged and the frame goes on.
    if (m_stepped && m_waitForWorkers) MainQueue::getInstance()->waitForWork(60.0);
    MainQueue::getInstance()->drain();
    m_scheduler->update(m_deltaTime);
    drawScene();
    if (m_endRequested) {
        // end() wins over a replacement asked for in the same frame: the pending scene is released
        // without being entered.
        if (m_nextScene) {
            m_nextScene->release();
            m_nextScene = nullptr;
        }
        exitRunningScene();
        m_ended = true;
    } else {
        applyPendingScene();
    }
    AutoreleasePool::getInstance()->clear();
}

float Director::computeDeltaTime() {
    // Stepped frames leave m_lastFrame untouched, which is why setRealClockMode() asks for a zero
    // delta: the first real frame would otherwise count all the time spent stepping.
    if (m_stepped) return m_frameTime;
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - m_lastFrame).count();
    m_lastFrame = now;
    // m_lastFrame has already been moved to now, so the frame after this zero one measures a
    // normal interval. The flag starts out true because the first frame has no earlier one to
    // measure from.
    if (m_nextDeltaZero) {
        m_nextDeltaZero = false;
        return 0.0f;
    }
    // A 2 s stall gives 0.25 s and a usual 0.016 s passes unchanged.
    return std::min(std::max(dt, 0.0f), kMaxRealFrameTime);
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop();
}

void Director::advance(float seconds) {
    TIN_ASSERT(m_stepped, "advance() needs stepped mode");
    float frame = m_stepped ? m_frameTime : m_animationInterval;
    // Rounds to the nearest whole frame: at 1/60 s, 0.5 s runs 30 frames, 0.02 s (1.2 frames) runs
    // one and 0.008 s (0.48) runs none.
    stepFrames(static_cast<int>(std::lround(seconds / frame)));
}

void Director::stopAnimation() {
    m_animating = false;
}

void Director::startAnimation() {
    // Time spent stopped (in the background) is not game time.
    m_nextDeltaZero = true;
    m_animating = true;
}

void Director::end() {
    // Only a flag; mainLoop() acts on it after drawing, so the current frame still completes.
    // While the animation is stopped it waits, since mainLoop() returns before looking at it.
    m_endRequested = true;
}

void Director::setSteppedMode(float frameTime) {
    TIN_ASSERT(frameTime > 0.0f, "stepped frame time must be positive");
    // advance() divides by this value, so zero must not get through.
    if (frameTime <= 0.0f) return;
    m_stepped = true;
    m_frameTime = frameTime;
}

void Director::setRealClockMode() {
    m_stepped = false;
    m_nextDeltaZero = true;
}

// --- drawing -------------------------------------------------------------------

void Director::drawScene() {
    if (!m_glContext) {
        m_eventDispatcher->dispatchCustomEvent(EVENT_AFTER_VISIT);
        return;
    }
    Renderer* renderer = Renderer::getInstance();
    // Queued first so that render targets drawn earlier (between frames)
    // cannot leave their framebuffer or viewport behind for the scene.
    Color4F clear = m_clearColor;
    // Runs later, inside render(), hence the colour captured by value: a setClearColor() made
    // during the visit shows from the next frame. The scissor test and write masks are reset
    // before clearing because glClear obeys them.
    renderer->addCommand([renderer, clear] {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        renderer->clearScreen(clear);
        renderer->bindScreen();
    });
    renderer->pushProjection(getProjectionMatrix());
    if (m_runningScene) m_runningScene->visit(renderer, Mat4::IDENTITY);
    // Listeners may still queue drawing for this frame; it lands after the scene's commands and
    // before the overlay's.
    m_eventDispatcher->dispatchCustomEvent(EVENT_AFTER_VISIT);
    drawOverlay(renderer);
    renderer->render();
    renderer->popProjection();
    m_glContext->swapBuffers();
}

// --- window and design resolution ------------------------------------------------

void Director::setGLContext(GLContext* context) {
    m_glContext = context;
    if (!context) return;
    // GL calls act on the current context, so this must precede initGL().
    context->makeCurrent();
    Renderer::getInstance()->initGL(*context);
    setFrameSize(context->getFrameSize());
}

void Director::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    updateViewport();
}

void Director::resizeWindow(const Size& pixels) {
    // Written as a negated test so that a NaN size is refused too, as every comparison with NaN is
    // false.
    if (!(pixels.width > 0 && pixels.height > 0)) {
        TIN_LOGE("director", "window of %gx%g pixels ignored", pixels.width, pixels.height);
        return;
    }
    if (pixels.width == m_frameSize.width && pixels.height == m_frameSize.height) return;
    TIN_LOGI("director", "window resized to %gx%g", pixels.width, pixels.height);
    // A finger's place in design units changes with the fit: the fingers
    // down end as cancelled rather than jump.
    m_touchInput->cancelAll();
    if (m_glContext) Renderer::getInstance()->initGL(*m_glContext);
    setFrameSize(pixels);
    // A local copy, so the size sent stays the same even if a listener sets another frame size.
    // Listeners must copy the value, as the pointer dies with this call.
    Size sent = pixels;
    m_eventDispatcher->dispatchCustomEvent(EVENT_WINDOW_RESIZED, &sent);
}

void Director::setOverlayNode(Node* node) {
    if (node == m_overlay) return;
    // The new node is retained before the old one is released, in case the old one holds the only
    // other reference to it.
    if (node) node->retain();
    if (m_overlay) m_overlay->release();
    m_overlay = node;
}

Size Director::getWindowSizeInUnits() const {
    return Size(m_frameSize.width / m_scale, m_frameSize.height / m_scale);
}

// Over the whole window: the viewport is widened to the framebuffer for the
// overlay's draws and set back to the design area after them.
void Director::drawOverlay(Renderer* renderer) {
    if (!m_overlay || !m_overlay->isVisible()) return;
    const Viewport whole{0, 0, static_cast<GLsizei>(std::lround(m_frameSize.width)),
                         static_cast<GLsizei>(std::lround(m_frameSize.height))};
    // The viewport change is queued, not made directly, because the scene's commands have not
    // executed yet and would be drawn with the wide viewport.
    renderer->addCommand([renderer, whole] {
        renderer->bindScreen();
        GLStateCache::getInstance()->setViewport(whole);
    });
    const Size units = getWindowSizeInUnits();
    renderer->pushProjection(Mat4::orthographic(0, units.width, 0, units.height, -1024, 1024));
    m_overlay->visit(renderer, Mat4::IDENTITY);
    renderer->popProjection();
    renderer->addCommand([renderer] { renderer->bindScreen(); });
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    TIN_ASSERT(width > 0 && height > 0, "design resolution %gx%g", width, height);
    if (width <= 0 || height <= 0) return;
    m_designSize = Size(width, height);
    SceneServices::getInstance()->setDesignSize(m_designSize);
    updateViewport();
}

// Example: a 960x640 design in a 1280x720 window gives min(1.333, 1.125) = 1.125, so the area is
// 1080x720 at (100, 0), with 100 pixel bars left and right. An empty size returns early and keeps
// the previous mapping, so m_scale stays above zero for the conversions that divide by it.
void Director::updateViewport() {
    if (m_designSize.width <= 0 || m_designSize.height <= 0 || m_frameSize.width <= 0 ||
        m_frameSize.height <= 0)
        return;
    // Show all: uniform scale so the whole design area fits, centred.
    m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    float w = m_designSize.width * m_scale;
    float h = m_designSize.height * m_scale;
    m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
    // Only the Renderer gets whole pixels; m_viewport keeps its fractions so that converting a
    // point there and back does not pick up rounding from the viewport.
    Renderer::getInstance()->setScreenViewport(
        Viewport{static_cast<GLint>(std::lround(m_viewport.origin.x)),
                 static_cast<GLint>(std::lround(m_viewport.origin.y)),
                 static_cast<GLsizei>(std::lround(m_viewport.size.width)),
                 static_cast<GLsizei>(std::lround(m_viewport.size.height))});
}

Size Director::getVisibleSize() const {
    return m_designSize;
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2::ZERO;
}

// Flips y, takes off the bar offset, then divides by the scale. With a 960x640 design in a
// 1280x720 window, pixel (640, 360) becomes (540 / 1.125, 360 / 1.125) = (480, 320), the centre.
// Points in the bars are not clamped: x = 0 gives about -88.9.
Vec2 Director::convertToGL(const Vec2& pixelPoint) const {
    return Vec2((pixelPoint.x - m_viewport.origin.x) / m_scale,
                (m_frameSize.height - pixelPoint.y - m_viewport.origin.y) / m_scale);
}

// The exact inverse of convertToGL(): scale, add the offset, then flip y. The two must change
// together.
Vec2 Director::convertToUI(const Vec2& designPoint) const {
    return Vec2(designPoint.x * m_scale + m_viewport.origin.x,
                m_frameSize.height - (designPoint.y * m_scale + m_viewport.origin.y));
}

void Director::setProjection(Projection projection) {
    m_projection = projection;
}

Mat4 Director::getProjectionMatrix() const {
    float w = m_designSize.width, h = m_designSize.height;
    if (m_projection == Projection::TwoD) return Mat4::orthographic(0, w, 0, h, -1024, 1024);
    // Perspective whose z = 0 plane shows exactly the design area.
    float eyeZ = h / (2.0f * std::tan(degreesToRadians(30.0f)));
    // A 60 degree view sees a height of 2 * eyeZ * tan(30) at distance eyeZ, which is h. For h =
    // 640 the eye stands at about 554, and the far plane at eyeZ + h cuts off whatever lies below
    // z = -640.
    Mat4 perspective = Mat4::perspective(60.0f, w / h, 10.0f, eyeZ + h);
    Mat4 view = Mat4::lookAt(Vec3(w / 2, h / 2, eyeZ), Vec3(w / 2, h / 2, 0), Vec3(0, 1, 0));
    return perspective * view;
}

// --- reset -----------------------------------------------------------------------

void Director::reset() {
    // Dropped before the running scene exits, so the pending scene is never entered.
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    exitRunningScene();
    // What the dropped scenes and the pool still hold dies first, while its
    // listeners and schedules are still registered: a destructor that removes
    // the listener it registered must find it alive, not freed by the pool
    // after removeAllEventListeners let go of it.
    AutoreleasePool::getInstance()->clear();
    m_touchInput.reset(new TouchInput(m_eventDispatcher));
    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    m_actionManager->removeAllActions();
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->setEnabled(true);
    m_glContext = nullptr;
    setOverlayNode(nullptr);
    m_animating = true;
    m_endRequested = false;
    m_ended = false;
    m_stepped = false;
    m_waitForWorkers = false;
    m_nextDeltaZero = true;
    m_frameTime = 1.0f / 60.0f;
    m_deltaTime = 0.0f;
    m_totalTime = 0.0;
    m_totalFrames = 0;
    m_frameSize = Size(960, 640);
    m_designSize = Size(960, 640);
    SceneServices::getInstance()->setTotalTime(m_totalTime);
    SceneServices::getInstance()->setDesignSize(m_designSize);
    m_projection = Projection::TwoD;
    m_clearColor = Color4F(0, 0, 0, 1);
    // Needs both default sizes in place, since it derives the scale and viewport from them.
    updateViewport();
    // A second drain, for what the steps since the first one left in the pool.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace tin
