#include "engine/scene/Node.h"

#if __has_include("engine/renderer/GLProgramState.h")
#include "engine/renderer/GLProgramState.h"

namespace tin {
void Node::setGLProgramState(GLProgramState* state) {
    if (state == m_programState) return;
    safeRetain(state);
    safeRelease(m_programState);
    m_programState = state;
}
}  // namespace tin

#else

namespace tin {
// Until the renderer's program states exist nothing can hand one over.
void Node::setGLProgramState(GLProgramState* state) {
    m_programState = state;
}
}  // namespace tin

#endif
