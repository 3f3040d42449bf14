#pragma once
// The command queue. Visiting the scene graph queues commands (each a
// function that issues GL calls with the state captured at queue time);
// render() executes them all, in order, and empties the queue.
//
// While visiting, nodes read the current projection from the projection
// stack; a render target pushes its own projection for its children.
//
// How a node queues a draw: in its draw, it computes
//   Mat4 mvp = Renderer::getInstance()->getProjection() * modelView;
// and adds a command that captures mvp and everything else the draw needs
// (retained), then calls drawQuads() (engine/renderer/QuadRenderer.h). A
// retained GLProgramState is read when the command runs, not when queued.
//
// The screen: after making a context current, initGL(context) tells the
// renderer (and the GL state cache) which framebuffer and size the screen
// has. A frame is then: clearScreen(colour), visit (queue), render(), swap.
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/renderer/GLStateCache.h"

namespace tin {

class GLContext;

class Renderer {
public:
    using Command = std::function<void()>;
    static Renderer* getInstance();

    void addCommand(Command command);
    // Executes the queued commands now (main thread, a current GL context).
    void render();
    size_t getQueuedCount() const { return m_commands.size(); }

    void pushProjection(const Mat4& projection);
    void popProjection();
    const Mat4& getProjection() const;
    size_t getProjectionDepth() const { return m_projections.size(); }

    // The context just made current: resets the GL state cache for it and
    // takes its default framebuffer and size as the screen. Called again
    // with the same context, it only forgets the cached state. The engine
    // keeps GL objects (programs, buffers) across calls: one context per
    // process.
    void initGL(const GLContext& context);
    // The part of the screen the design area is drawn into (letterboxing).
    void setScreenViewport(const Viewport& viewport) { m_screenViewport = viewport; }
    const Viewport& getScreenViewport() const { return m_screenViewport; }
    // Makes the screen the draw target now (lazily bound, see GLStateCache).
    void bindScreen();
    // Clears the whole screen framebuffer (colour, depth, stencil) now.
    void clearScreen(const Color4F& color);
    // While set, draws and clears aimed at the screen are dropped; render
    // targets still draw. A headless run that reads only some of its frames
    // runs the others without rasterizing what nobody sees.
    void setScreenDrawsSkipped(bool skipped) { m_screenDrawsSkipped = skipped; }
    bool screenDrawsSkipped() const { return m_screenDrawsSkipped; }

private:
    std::vector<Command> m_commands;
    std::vector<Mat4> m_projections;
    const GLContext* m_context = nullptr;
    GLuint m_screenFramebuffer = 0;
    Size m_screenSize;
    Viewport m_screenViewport;
    bool m_screenDrawsSkipped = false;
};

}  // namespace tin
