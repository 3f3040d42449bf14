#include "engine/renderer/Renderer.h"

#include "engine/base/Log.h"

namespace tin {

Renderer* Renderer::getInstance() {
    static Renderer renderer;
    return &renderer;
}

void Renderer::addCommand(Command command) { m_commands.push_back(std::move(command)); }

void Renderer::render() {
    // Commands may queue further commands (a render target drawn while
    // rendering); keep going until the queue stays empty.
    while (!m_commands.empty()) {
        std::vector<Command> batch;
        batch.swap(m_commands);
        for (auto& command : batch) command();
    }
}

void Renderer::pushProjection(const Mat4& projection) { m_projections.push_back(projection); }

void Renderer::popProjection() {
    TIN_ASSERT(!m_projections.empty(), "projection stack underflow");
    if (!m_projections.empty()) m_projections.pop_back();
}

const Mat4& Renderer::getProjection() const {
    static const Mat4 identity;
    return m_projections.empty() ? identity : m_projections.back();
}

}  // namespace tin
