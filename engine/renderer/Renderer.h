#pragma once
// The command queue. Visiting the scene graph queues commands (each a
// function that issues GL calls with the state captured at queue time);
// render() executes them all, in order, and empties the queue.
//
// While visiting, nodes read the current projection from the projection
// stack; a render target pushes its own projection for its children.
#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace tin {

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

private:
    std::vector<Command> m_commands;
    std::vector<Mat4> m_projections;
};

}  // namespace tin
