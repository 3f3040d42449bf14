/*
 * Queues draw functions and runs them in batches, and keeps the projection stack and the
 * description of the screen target. Framebuffer and viewport requests go through the shared
 * GLStateCache, so initGL() has to fill in the screen fields before bindScreen() or clearScreen()
 * can aim at the right target.
 */
#include "engine/renderer/Renderer.h"

#include "engine/base/Log.h"
#include "engine/platform/GLContext.h"

namespace tin {

Renderer* Renderer::getInstance() {
    static Renderer renderer;
    return &renderer;
}

void Renderer::addCommand(Command command) {
    m_commands.push_back(std::move(command));
}

void Renderer::render() {
    // Commands may queue further commands (a render target drawn while
    // rendering); keep going until the queue stays empty.
    while (!m_commands.empty()) {
        std::vector<Command> batch;
        // Swapping first leaves m_commands free to grow: a command that calls addCommand() would
        // otherwise invalidate this loop's iterators. What it adds runs in the next pass, after
        // the whole current batch.
        batch.swap(m_commands);
        for (auto& command : batch) command();
    }
}

void Renderer::pushProjection(const Mat4& projection) {
    m_projections.push_back(projection);
}

void Renderer::popProjection() {
    TIN_ASSERT(!m_projections.empty(), "projection stack underflow");
    if (!m_projections.empty()) m_projections.pop_back();
}

const Mat4& Renderer::getProjection() const {
    static const Mat4 identity;
    // The reference points into the vector, so copy the matrix if it must outlive the next push or
    // pop.
    return m_projections.empty() ? identity : m_projections.back();
}

void Renderer::initGL(const GLContext& context) {
    m_screenFramebuffer = context.getDefaultFramebuffer();
    m_screenSize = context.getFrameSize();
    // This overwrites any letterbox viewport, so setScreenViewport() has to be called again after
    // initGL().
    m_screenViewport =
        Viewport{0, 0, static_cast<GLsizei>(m_screenSize.width), static_cast<GLsizei>(m_screenSize.height)};
    GLStateCache* cache = GLStateCache::getInstance();
    if (&context != m_context) {
        m_context = &context;
        cache->resetForNewContext(m_screenFramebuffer);
    } else {
        cache->invalidate();
        cache->setDefaultFramebuffer(m_screenFramebuffer);
    }
    bindScreen();
}

void Renderer::bindScreen() {
    GLStateCache* cache = GLStateCache::getInstance();
    cache->bindFramebuffer(m_screenFramebuffer);
    cache->setViewport(m_screenViewport);
}

void Renderer::clearScreen(const Color4F& color) {
    GLStateCache* cache = GLStateCache::getInstance();
    // glClear ignores the viewport: the letterbox bars are cleared too.
    bindScreen();
    // The bind above still happens when the clear is dropped, so the screen becomes the target
    // either way.
    if (m_screenDrawsSkipped) return;
    cache->applyTarget();
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace tin
